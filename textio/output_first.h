// The files of a run as the output's writer needs them: every open, read and
// close of a file through OutputFirst, every creation, and anything that ends
// the walk early come after the writer's due blocks are written. Why the
// writer gathers its blocks, and the order this gives, is told in
// line_writer.h.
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
  bool IsHeldByAnotherProgram(const std::string& name) override {
    return files_.IsHeldByAnotherProgram(name);
  }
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
      output_.WriteDueBlocks();
      throw;
    }
  }

 private:
  class AfterTheOutput;

  FileSystem& files_;
  LineWriter& output_;
};
