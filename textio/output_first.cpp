/*
 * Puts the writer's due blocks ahead of file operations by calling WriteDueBlocks and then passing
 * the call on. A source opened here comes back wrapped, so its later reads and its close take the
 * same path; a created sink comes back as it is.
 */
#include "textio/output_first.h"

// A file read through OutputFirst: each read and the close come after the
// output's due blocks.
class OutputFirst::AfterTheOutput final : public ByteSource {
 public:
  AfterTheOutput(LineWriter& output, std::unique_ptr<ByteSource> file)
      : output_(output), file_(std::move(file)) {}

  int Read(char* buffer, std::size_t size, std::size_t& got) override {
    output_.WriteDueBlocks();
    return file_->Read(buffer, size, got);
  }

  int Close() override {
    output_.WriteDueBlocks();
    return file_->Close();
  }

 private:
  // Held by reference, so the writer must outlive the opened source.
  LineWriter& output_;
  std::unique_ptr<ByteSource> file_;
};

int OutputFirst::OpenForReading(const std::string& name, std::unique_ptr<ByteSource>& file) {
  output_.WriteDueBlocks();
  std::unique_ptr<ByteSource> opened;
  int number = files_.OpenForReading(name, opened);
  // On failure the caller's `file` stays as it was.
  if (number == 0) file = std::make_unique<AfterTheOutput>(output_, std::move(opened));
  return number;
}

int OutputFirst::CreateNew(const std::string& name, std::unique_ptr<ByteSink>& file) {
  output_.WriteDueBlocks();
  return files_.CreateNew(name, file);
}
