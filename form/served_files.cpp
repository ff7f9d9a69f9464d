/*
 * Lets code that reads through FileSystem get one name's bytes from memory, while other names go
 * to the file system behind, if there is one. Creating is refused for every name, so nothing is
 * written through it. The other way round, the example writer runs against a file system that only
 * captures, and its output comes back as a string.
 */
#include "form/served_files.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "control/control_template.h"
#include "platform/error_numbers.h"

namespace {

class HeldSource final : public ByteSource {
 public:
  // Refers to the string without copying it: the string must outlive the source and stay unchanged
  // while it is read.
  explicit HeldSource(const std::string& bytes) : bytes_(bytes) {}
  int Read(char* buffer, std::size_t size, std::size_t& got) override {
    // At most what is left, so at_ never passes the end and the subtraction cannot wrap. Ten bytes
    // read by fours give 4, 4, 2, then 0 for the end.
    got = std::min(size, bytes_.size() - at_);
    if (got > 0) std::memcpy(buffer, bytes_.data() + at_, got);
    at_ += got;
    return 0;
  }
  int Close() override { return 0; }

 private:
  const std::string& bytes_;
  std::size_t at_ = 0;
};

// Takes what the example writer creates, once.
class CapturedFile final : public FileSystem {
 public:
  std::string bytes;

  bool Exists(const std::string&) override { return created_; }
  int OpenForReading(const std::string&, std::unique_ptr<ByteSource>&) override {
    return kFileNotFound;
  }
  int CreateNew(const std::string&, std::unique_ptr<ByteSink>& file) override;
  bool IsHeldByAnotherProgram(const std::string&) override { return false; }
  std::string FolderOf(const std::string&) override { return ""; }
  std::string LongFullPathOf(const std::string&, std::size_t& length) override {
    length = 0;
    return "";
  }

 private:
  class Sink final : public ByteSink {
   public:
    explicit Sink(std::string& into) : bytes_(into) {}
    int Write(const char* written, std::size_t size) override {
      bytes_.append(written, size);
      return 0;
    }
    bool HasName() override { return true; }
    std::optional<std::uint64_t> Size() override { return bytes_.size(); }
    int Close() override { return 0; }

   private:
    std::string& bytes_;
  };
  bool created_ = false;
};

int CapturedFile::CreateNew(const std::string&, std::unique_ptr<ByteSink>& file) {
  // A second file would append to the bytes of the first.
  if (created_) return kAccessDenied;
  created_ = true;
  file = std::make_unique<Sink>(bytes);
  return 0;
}

}  // namespace

std::unique_ptr<ByteSource> MemorySource(const std::string& bytes) {
  return std::make_unique<HeldSource>(bytes);
}

bool ServedFiles::Exists(const std::string& name) {
  // The match is exact and comes first, so the held bytes hide a file of that name behind.
  if (name == name_) return true;
  return behind_ != nullptr && behind_->Exists(name);
}

int ServedFiles::OpenForReading(const std::string& name, std::unique_ptr<ByteSource>& file) {
  if (name == name_) {
    file = MemorySource(bytes_);
    return 0;
  }
  return behind_ != nullptr ? behind_->OpenForReading(name, file) : kFileNotFound;
}

int ServedFiles::CreateNew(const std::string&, std::unique_ptr<ByteSink>&) { return kAccessDenied; }

bool ServedFiles::IsHeldByAnotherProgram(const std::string& name) {
  return behind_ != nullptr && behind_->IsHeldByAnotherProgram(name);
}

std::string ServedFiles::FolderOf(const std::string& name) {
  return behind_ != nullptr ? behind_->FolderOf(name) : "";
}

std::string ServedFiles::LongFullPathOf(const std::string& name, std::size_t& length) {
  // Leaves the caller a defined length when nothing is behind.
  length = 0;
  return behind_ != nullptr ? behind_->LongFullPathOf(name, length) : "";
}

std::string ExampleControlFileBytes() {
  CapturedFile captured;
  WriteControlFileTemplate(captured);
  return captured.bytes;
}
