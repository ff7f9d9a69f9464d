// The files of the operating system, by names relative to the working
// directory: the one file system of a run, which its start makes and hands
// down.
#pragma once

#include <memory>
#include <string>

#include "textio/files.h"

class DiskFiles final : public FileSystem {
 public:
  bool Exists(const std::string& name) override;
  int OpenForReading(const std::string& name, std::unique_ptr<ByteSource>& file) override;
  int CreateNew(const std::string& name, std::unique_ptr<ByteSink>& file) override;
  std::string FolderOf(const std::string& name) override;
  std::string LongFullPathOf(const std::string& name, std::size_t& length) override;
};
