// One file served from memory in front of another file system: the control
// file as the form would save it, while every other name goes to the files
// behind (the data files on disk), or to none. The form reads its bytes with
// the program's own readers, and lets the check read the folder through it,
// before anything is saved.
#pragma once

#include <memory>
#include <string>

#include "textio/files.h"

class ServedFiles final : public FileSystem {
 public:
  // Serves `bytes` as the file `name`; other names are those of `behind`,
  // or missing without it.
  ServedFiles(std::string name, std::string bytes, FileSystem* behind = nullptr)
      : name_(std::move(name)), bytes_(std::move(bytes)), behind_(behind) {}

  bool Exists(const std::string& name) override;
  int OpenForReading(const std::string& name, std::unique_ptr<ByteSource>& file) override;
  // Refused (number 5): nothing is created through the form's readings.
  int CreateNew(const std::string& name, std::unique_ptr<ByteSink>& file) override;
  // Asked of the files behind, also for `name`: the file of that name there
  // is the one a save replaces and a run reads.
  bool IsHeldByAnotherProgram(const std::string& name) override;
  std::string FolderOf(const std::string& name) override;
  std::string LongFullPathOf(const std::string& name, std::size_t& length) override;

  const std::string& name() const { return name_; }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string name_;
  std::string bytes_;
  FileSystem* behind_;
};

// A source of bytes held in memory, given in reads of any size.
std::unique_ptr<ByteSource> MemorySource(const std::string& bytes);

// The example control file, byte for byte as the program writes it when
// there is none (WriteControlFileTemplate).
std::string ExampleControlFileBytes();
