/*
 * Wraps each file opened for reading so that its later reads and its close also write the output's
 * due blocks first. Opening and creating do the same before they reach the underlying file system.
 */
#include "extract/output_first.h"

namespace {

// A file read through OutputFirst: each read and the close come after the
// output's due blocks.
class AfterTheOutput final : public ByteSource {
 public:
  AfterTheOutput(OutputFirst& files, std::unique_ptr<ByteSource> file)
      : files_(files), file_(std::move(file)) {}

  int Read(char* buffer, std::size_t size, std::size_t& got) override {
    files_.WriteDueBlocks();
    return file_->Read(buffer, size, got);
  }

  int Close() override {
    files_.WriteDueBlocks();
    return file_->Close();
  }

 private:
  // A reference, so the OutputFirst must outlive every file it has opened.
  OutputFirst& files_;
  std::unique_ptr<ByteSource> file_;
};

}  // namespace

int OutputFirst::OpenForReading(const std::string& name, std::unique_ptr<ByteSource>& file) {
  WriteDueBlocks();
  std::unique_ptr<ByteSource> opened;
  int number = files_.OpenForReading(name, opened);
  // On failure the caller's `file` is left as it was, and only the error number is returned.
  if (number == 0) file = std::make_unique<AfterTheOutput>(*this, std::move(opened));
  return number;
}

int OutputFirst::CreateNew(const std::string& name, std::unique_ptr<ByteSink>& file) {
  WriteDueBlocks();
  return files_.CreateNew(name, file);
}
