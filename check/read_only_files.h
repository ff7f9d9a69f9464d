// A file system through which nothing can be created: the check reads the
// folder and leaves every file as it was. A file system that also notes
// what is read derives from it.
#pragma once

#include <memory>
#include <string>

#include "platform/error_numbers.h"
#include "textio/files.h"

class ReadOnlyFiles : public FileSystem {
 public:
  explicit ReadOnlyFiles(FileSystem& inner) : inner_(inner) {}
  bool Exists(const std::string& name) override { return inner_.Exists(name); }
  int OpenForReading(const std::string& name, std::unique_ptr<ByteSource>& file) override {
    return inner_.OpenForReading(name, file);
  }
  // Refused, as a file that is there is (number 5).
  int CreateNew(const std::string&, std::unique_ptr<ByteSink>&) override { return kAccessDenied; }
  std::string FolderOf(const std::string& name) override { return inner_.FolderOf(name); }
  std::string LongFullPathOf(const std::string& name, std::size_t& length) override {
    return inner_.LongFullPathOf(name, length);
  }

 private:
  FileSystem& inner_;
};
