#include "check/stopped_output.h"

#include "control/control_stop.h"
#include "extract/row_converter.h"
#include "extract/yearly_walk.h"
#include "platform/error_numbers.h"
#include "textio/line_writer.h"
#include "textio/output_first.h"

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

// Files that hold nothing: only the output can be created, and it counts.
class CountingFiles final : public FileSystem {
 public:
  bool Exists(const std::string&) override { return false; }
  int OpenForReading(const std::string&, std::unique_ptr<ByteSource>&) override {
    return kFileNotFound;
  }
  int CreateNew(const std::string&, std::unique_ptr<ByteSink>& file) override {
    file = std::make_unique<CountingSink>(written);
    return 0;
  }
  std::string FolderOf(const std::string&) override { return {}; }
  std::string LongFullPathOf(const std::string&, std::size_t&) override { return {}; }

  std::uint64_t written = 0;
};

}  // namespace

std::uint64_t OutputLeftAtFirstDayStop(const ExtractionSettings& settings,
                                       std::string_view header) {
  CountingFiles files;
  RowConverter converter(settings);
  LineWriter output(files);
  output.Create(settings.outputName);
  OutputFirst ordered(files, output);
  // The walk's own order: the header line, then the window that reads the
  // first day and stops there.
  try {
    ordered.Run([&] {
      converter.Convert(header, output);
      return PeriodWindow(settings, YearOfDay(settings.firstDay));
    });
  } catch (const ControlFileStop&) {
    return files.written;  // the stop this asks about
  }
  return files.written;  // the day is a date: no stop
}
