/*
 * Opens files for inspection as byte sources that end at the size they had when opened, so that a
 * file another program goes on writing is read no further than that.
 */
#include "check/read_only_files.h"

#include "platform/file.h"

namespace {

// A file opened to inspect it, which ends at the size it had when it was
// opened.
class InspectedFile final : public ByteSource {
 public:
  InspectedFile() = default;
  platform::File& file() { return file_; }
  void EndAt(std::uint64_t size) { left_ = size; }
  int Read(char* buffer, std::size_t size, std::size_t& got) override {
    got = 0;
    if (left_ == 0) return 0;
    // Cuts the request to what is left: a file of 10 bytes read through a buffer of 8 gives 8,
    // then 2, then nothing, even if it has grown since.
    if (left_ < size) size = static_cast<std::size_t>(left_);
    int number = file_.Read(buffer, size, got);
    left_ -= got;
    return number;
  }
  int Close() override { return file_.Close(); }

 private:
  platform::File file_;
  std::uint64_t left_ = 0;
};

}  // namespace

int ReadOnlyFiles::OpenForReading(const std::string& name, std::unique_ptr<ByteSource>& file) {
  platform::FileKind kind = platform::FileKind::kUnknown;
  std::uint64_t size = 0;
  return OpenToInspect(name, file, kind, size);
}

int ReadOnlyDiskFiles::OpenToInspect(const std::string& name, std::unique_ptr<ByteSource>& file,
                                     platform::FileKind& kind, std::uint64_t& size) {
  auto opened = std::make_unique<InspectedFile>();
  if (int number = opened->file().OpenToInspect(name, kind, size); number != 0) return number;
  // Until this is set the limit is 0, and the file would read as empty.
  opened->EndAt(size);
  file = std::move(opened);
  return 0;
}
