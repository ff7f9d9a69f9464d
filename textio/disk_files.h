// The files of the operating system, by names relative to the working
// directory: the one file system of a run, which its start makes and hands
// down.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "textio/files.h"

class DiskFiles final : public FileSystem {
 public:
  DiskFiles() = default;
  DiskFiles(const DiskFiles&) = delete;
  DiskFiles& operator=(const DiskFiles&) = delete;
  ~DiskFiles() override;

  bool Exists(const std::string& name) override;
  // A file that one of this object's sinks still writes is refused (number
  // 5), also where the file system has no locks: one of the same device and
  // file number, under any name (a link, another path); and, in the working
  // folder, a spelling of its name in another case that the folder does not
  // list as spelled (a case-insensitive file system that gives each
  // spelling its own file number). Nothing is read to tell.
  int OpenForReading(const std::string& name, std::unique_ptr<ByteSource>& file) override;
  int CreateNew(const std::string& name, std::unique_ptr<ByteSink>& file) override;
  bool IsHeldByAnotherProgram(const std::string& name) override;
  std::string FolderOf(const std::string& name) override;
  std::string LongFullPathOf(const std::string& name, std::size_t& length) override;

  class DiskFile;

 private:
  friend class DiskFile;
  std::vector<DiskFile*> writing_;  // the sinks created here and still open
};
