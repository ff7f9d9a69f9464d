#include "textio/disk_files.h"

#include <algorithm>
#include <string>

#include "platform/error_numbers.h"
#include "platform/file.h"
#include "platform/held_files.h"

// An open file of the system as a byte source or sink. A sink is listed
// among the files its DiskFiles writes until it is closed or destroyed.
class DiskFiles::DiskFile final : public ByteSource, public ByteSink {
 public:
  DiskFile() = default;
  DiskFile(DiskFiles* writer, std::string name) : writer_(writer), name_(std::move(name)) {}
  ~DiskFile() override { Unlist(); }
  DiskFile(const DiskFile&) = delete;
  DiskFile& operator=(const DiskFile&) = delete;

  platform::File& file() { return file_; }
  const std::string& name() const { return name_; }
  int Read(char* buffer, std::size_t size, std::size_t& got) override {
    return file_.Read(buffer, size, got);
  }
  int Write(const char* bytes, std::size_t size) override { return file_.Write(bytes, size); }
  bool HasName() override { return file_.HasName(); }
  std::optional<std::uint64_t> Size() override { return file_.Size(); }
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
  DiskFiles* writer_ = nullptr;
  std::string name_;  // a sink's name as it was created
};

namespace {

bool SameLetterIgnoringCase(char a, char b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return lower(a) == lower(b);
}

// True when `read`, just opened, is the file `written` under another
// spelling: both are names in the working folder that differ only in the
// case of letters, and `read` is no entry of the folder as spelled, so a
// case-insensitive file system found it as the one entry of that spelling
// in any case, which is `written` (such a file system could not have created
// `written` beside another). On a case-sensitive file system a name that
// opens is always listed as spelled. Needed where such a file system gives
// each spelling its own file number (FAT through FUSE).
bool IsCaseAliasOf(const std::string& read, const std::string& written) {
  if (read.size() != written.size() || read == written) return false;
  if (read.find_first_of("/\\") != std::string::npos) return false;
  if (written.find_first_of("/\\") != std::string::npos) return false;
  for (std::size_t i = 0; i < read.size(); ++i) {
    if (!SameLetterIgnoringCase(read[i], written[i])) return false;
  }
  return !platform::IsListedAsSpelled(read);
}

}  // namespace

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
    if (IsCaseAliasOf(name, written->name())) return kAccessDenied;
  }
  file = std::move(opened);
  return 0;
}

int DiskFiles::CreateNew(const std::string& name, std::unique_ptr<ByteSink>& file) {
  auto created = std::make_unique<DiskFile>(this, name);
  int number = created->file().CreateNew(name);
  if (number != 0) return number;
  writing_.push_back(created.get());
  file = std::move(created);
  return 0;
}

bool DiskFiles::IsHeldByAnotherProgram(const std::string& name) {
  return platform::IsHeldAgainstReading(name);
}

std::string DiskFiles::FolderOf(const std::string& name) { return platform::FolderOfName(name); }

std::string DiskFiles::LongFullPathOf(const std::string& name, std::size_t& length) {
  return platform::LongFullPathOf(name, length);
}
