#include "textio/disk_files.h"

#include "platform/file.h"

namespace {

// An open file of the system as a byte source or sink.
class DiskFile final : public ByteSource, public ByteSink {
 public:
  platform::File& file() { return file_; }

  int Read(char* buffer, std::size_t size, std::size_t& got) override {
    return file_.Read(buffer, size, got);
  }
  int Write(const char* bytes, std::size_t size) override { return file_.Write(bytes, size); }
  int Close() override { return file_.Close(); }

 private:
  platform::File file_;
};

}  // namespace

bool DiskFiles::Exists(const std::string& name) { return platform::FileExists(name); }

int DiskFiles::OpenForReading(const std::string& name, std::unique_ptr<ByteSource>& file) {
  auto opened = std::make_unique<DiskFile>();
  int number = opened->file().OpenForReading(name);
  if (number == 0) file = std::move(opened);
  return number;
}

int DiskFiles::CreateNew(const std::string& name, std::unique_ptr<ByteSink>& file) {
  auto created = std::make_unique<DiskFile>();
  int number = created->file().CreateNew(name);
  if (number == 0) file = std::move(created);
  return number;
}

std::string DiskFiles::FolderOf(const std::string& name) { return platform::FolderOfName(name); }

std::string DiskFiles::LongFullPathOf(const std::string& name, std::size_t& length) {
  return platform::LongFullPathOf(name, length);
}
