// A file system through which nothing can be created and nothing is locked:
// the check reads the folder and leaves every file as it was, and another
// program may write, lock or delete a file while the check reads it. A file
// system that also notes what is read derives from it.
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
  // Over a stand-in of the files (tests): files open through its own open,
  // and `folder`, when given, tells the kind of a name that does not open.
  explicit ReadOnlyFiles(FileSystem& inner, FolderView* folder = nullptr)
      : inner_(inner), folder_(folder) {}
  bool Exists(const std::string& name) override { return inner_.Exists(name); }
  // Opens `name` to look at it: `kind` is what the name denotes at the moment
  // of opening, and only a regular file opens (anything else gives number 5,
  // a missing name number 2). The file gives no more than the `size` it had
  // then, however it grows. Over a stand-in, a file that opens is regular
  // and its size is found by a first read to its end; a name that does not
  // open is of the kind its folder view tells, or without one missing with
  // number 2 and of no known kind otherwise.
  virtual int OpenToInspect(const std::string& name, std::unique_ptr<ByteSource>& file,
                            platform::FileKind& kind, std::uint64_t& size);
  // As OpenToInspect.
  int OpenForReading(const std::string& name, std::unique_ptr<ByteSource>& file) override;
  // Refused, as a file that is there is (number 5).
  int CreateNew(const std::string&, std::unique_ptr<ByteSink>&) override { return kAccessDenied; }
  std::string FolderOf(const std::string& name) override { return inner_.FolderOf(name); }
  std::string LongFullPathOf(const std::string& name, std::size_t& length) override {
    return inner_.LongFullPathOf(name, length);
  }

 private:
  FileSystem& inner_;
  FolderView* folder_;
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
