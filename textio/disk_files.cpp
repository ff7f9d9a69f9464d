#include "textio/disk_files.h"

#include <algorithm>

#include "platform/error_numbers.h"
#include "platform/file.h"

// An open file of the system as a byte source or sink. A sink is listed
// among the files its DiskFiles writes until it is closed or destroyed.
class DiskFiles::DiskFile final : public ByteSource, public ByteSink {
 public:
  explicit DiskFile(DiskFiles* writer = nullptr) : writer_(writer) {}
  ~DiskFile() override { Unlist(); }
  DiskFile(const DiskFile&) = delete;
  DiskFile& operator=(const DiskFile&) = delete;

  platform::File& file() { return file_; }
  int Read(char* buffer, std::size_t size, std::size_t& got) override {
    return file_.Read(buffer, size, got);
  }
  int Write(const char* bytes, std::size_t size) override { return file_.Write(bytes, size); }
  bool HasName() override { return file_.HasName(); }
  int Close() override {
    Unlist();
    return file_.Close();
  }
  void Unlist() {
    if (writer_ == nullptr) return;
    auto& writing = writer_->writing_;
    writing.erase(std::remove(writing.begin(), writing.end(), this), writing.end());
    writer_ = nullptr;
  }

 private:
  platform::File file_;
  DiskFiles* writer_;
};

DiskFiles::~DiskFiles() {
  // A sink that outlives its files no longer lists itself.
  std::vector<DiskFile*> left;
  left.swap(writing_);
  for (DiskFile* file : left) file->Unlist();
}

bool DiskFiles::Exists(const std::string& name) { return platform::FileExists(name); }

int DiskFiles::OpenForReading(const std::string& name, std::unique_ptr<ByteSource>& file) {
  auto opened = std::make_unique<DiskFile>();
  int number = opened->file().OpenForReading(name);
  if (number != 0) return number;
  for (DiskFile* written : writing_) {
    if (opened->file().IsSameFileAs(written->file())) return kAccessDenied;
  }
  file = std::move(opened);
  return 0;
}

int DiskFiles::CreateNew(const std::string& name, std::unique_ptr<ByteSink>& file) {
  auto created = std::make_unique<DiskFile>(this);
  int number = created->file().CreateNew(name);
  if (number != 0) return number;
  writing_.push_back(created.get());
  file = std::move(created);
  return 0;
}

std::string DiskFiles::FolderOf(const std::string& name) {
  return platform::IsRelativeName(name) ? platform::WorkingFolder() : "";
}
