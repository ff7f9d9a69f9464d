// A file system through which nothing can be created and nothing is locked:
// the check reads the folder and leaves every file as it was, and another
// program may write, lock or delete a file while the check reads it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/error_numbers.h"
#include "platform/folder.h"
#include "textio/disk_files.h"
#include "textio/files.h"
#include "textio/folder_view.h"

class ReadOnlyFiles : public FileSystem {
 public:
  // Names are tested and located by `names`; files open through
  // OpenToInspect.
  explicit ReadOnlyFiles(FileSystem& names) : names_(names) {}
  bool Exists(const std::string& name) override { return names_.Exists(name); }
  // Opens `name` to look at it: `kind` is what the name denotes at the moment
  // of opening, and only a regular file opens (anything else gives number 5,
  // a missing name number 2). The file gives no more than the `size` it had
  // then, however it grows.
  virtual int OpenToInspect(const std::string& name, std::unique_ptr<ByteSource>& file,
                            platform::FileKind& kind, std::uint64_t& size) = 0;
  // As OpenToInspect.
  int OpenForReading(const std::string& name, std::unique_ptr<ByteSource>& file) override;
  // Refused, as a file that is there is (number 5).
  int CreateNew(const std::string&, std::unique_ptr<ByteSink>&) override { return kAccessDenied; }
  bool IsHeldByAnotherProgram(const std::string& name) override {
    return names_.IsHeldByAnotherProgram(name);
  }
  std::string FolderOf(const std::string& name) override { return names_.FolderOf(name); }
  std::string LongFullPathOf(const std::string& name, std::size_t& length) override {
    return names_.LongFullPathOf(name, length);
  }

 private:
  FileSystem& names_;
};

// The files of the system, read only as platform::File::OpenToInspect opens
// them: without a lock, shared with every program, a FIFO or a device never
// opened, and no byte read past the size at the opening.
class ReadOnlyDiskFiles final : public ReadOnlyFiles {
 public:
  explicit ReadOnlyDiskFiles(DiskFiles& disk) : ReadOnlyFiles(disk) {}
  int OpenToInspect(const std::string& name, std::unique_ptr<ByteSource>& file,
                    platform::FileKind& kind, std::uint64_t& size) override;
};
