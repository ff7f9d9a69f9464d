// The order in which the system sees an extraction's files. The output's
// writer gathers the blocks that are due (textio/line_writer.h); here they
// are written out before every operation on another file (an open, a read,
// a close) and before anything else ends the walk. So the system sees the
// writes and reads in exactly the order of a writer that writes each block
// the moment it is due, and a run that stops leaves every block that was due.
#pragma once

#include <memory>
#include <string>

#include "textio/files.h"
#include "textio/line_writer.h"

class OutputFirst final : public FileSystem {
 public:
  // The files of `files`, each operation on them after the due blocks of
  // `output`.
  OutputFirst(FileSystem& files, LineWriter& output) : files_(files), output_(output) {}

  bool Exists(const std::string& name) override { return files_.Exists(name); }
  int OpenForReading(const std::string& name, std::unique_ptr<ByteSource>& file) override;
  int CreateNew(const std::string& name, std::unique_ptr<ByteSink>& file) override;
  std::string FolderOf(const std::string& name) override { return files_.FolderOf(name); }
  std::string LongFullPathOf(const std::string& name, std::size_t& length) override {
    return files_.LongFullPathOf(name, length);
  }

  // Runs `walk` and gives what it returns; whatever ends it early (a stop
  // over a day, a failure, no memory left) finds the due blocks written.
  template <typename Walk>
  auto Run(Walk&& walk) -> decltype(walk()) {
    try {
      return walk();
    } catch (...) {
      WriteDueBlocks();
      throw;
    }
  }

  // The rule's one call, before each operation and at an early end.
  void WriteDueBlocks() { output_.WriteDueBlocks(); }

 private:
  FileSystem& files_;
  LineWriter& output_;
};
