#include "check/stopped_output.h"

#include <memory>
#include <string>

#include "control/control_stop.h"
#include "extract/yearly_walk.h"
#include "platform/error_numbers.h"
#include "textio/data_layout.h"
#include "textio/files.h"

namespace {

class CountingSink final : public ByteSink {
 public:
  explicit CountingSink(std::uint64_t& count) : count_(count) {}
  int Write(const char*, std::size_t size) override {
    count_ += size;
    return 0;
  }
  bool HasName() override { return true; }
  bool IsShorterThan(std::uint64_t) override { return false; }
  int Close() override { return 0; }

 private:
  std::uint64_t& count_;
};

class HeaderSource final : public ByteSource {
 public:
  explicit HeaderSource(std::string_view header) : left_(header) {}
  int Read(char* buffer, std::size_t size, std::size_t& got) override {
    got = left_.copy(buffer, size);
    left_.remove_prefix(got);
    return 0;
  }
  int Close() override { return 0; }

 private:
  std::string_view left_;
};

// The files of a walk whose first data file holds only `header`: every
// other file is missing, and the output counts the bytes written to it.
class HeaderOnlyFiles final : public FileSystem {
 public:
  HeaderOnlyFiles(std::string firstFile, std::string_view header)
      : firstFile_(std::move(firstFile)), header_(header) {}
  bool Exists(const std::string&) override { return false; }
  int OpenForReading(const std::string& name, std::unique_ptr<ByteSource>& file) override {
    if (name != firstFile_) return kFileNotFound;
    file = std::make_unique<HeaderSource>(header_);
    return 0;
  }
  int CreateNew(const std::string&, std::unique_ptr<ByteSink>& file) override {
    file = std::make_unique<CountingSink>(written);
    return 0;
  }
  std::string FolderOf(const std::string&) override { return {}; }
  std::string LongFullPathOf(const std::string&, std::size_t&) override { return {}; }

  std::uint64_t written = 0;

 private:
  std::string firstFile_;
  std::string_view header_;
};

}  // namespace

std::uint64_t OutputLeftAtFirstDayStop(const ExtractionSettings& settings,
                                       std::string_view header) {
  if (CalendarDayOfYear(settings.firstDay)) return 0;  // no run stops over it
  HeaderOnlyFiles files(DataFileName(YearOfDay(settings.firstDay)), header);
  try {
    RunExtraction(settings, files);
  } catch (const ControlFileStop&) {
    return files.written;  // the stop this asks about
  }
  return 0;  // the walk did not stop over the day
}
