/*
 * Finds what a run writes of its output's header line without touching a disk, by giving the
 * program's own extraction code a file system made up in memory. HeaderOnlyFiles serves the header
 * as the one data file and passes the output's bytes to a callback. One function lets the whole
 * walk run into its stop and counts those bytes; the other drives just the converter and the
 * writer.
 */
#include "check/stopped_output.h"

#include <memory>
#include <string>

#include "control/control_stop.h"
#include "extract/row_converter.h"
#include "extract/yearly_walk.h"
#include "platform/error_numbers.h"
#include "textio/data_layout.h"
#include "textio/files.h"
#include "textio/line_writer.h"

namespace {

// An output that hands what is written to it on.
class HandingSink final : public ByteSink {
 public:
  explicit HandingSink(std::function<void(std::string_view)> take) : take_(std::move(take)) {}
  int Write(const char* bytes, std::size_t size) override {
    // The view is valid only during the call, so a `take` that needs the bytes later must copy
    // them.
    take_({bytes, size});
    return 0;
  }
  bool HasName() override { return true; }
  std::optional<std::uint64_t> Size() override { return std::nullopt; }
  int Close() override { return 0; }

 private:
  std::function<void(std::string_view)> take_;
};

// A data file that consists of the header alone, without a line end. It views the caller's text,
// which must outlive it.
class HeaderSource final : public ByteSource {
 public:
  explicit HeaderSource(std::string_view header) : left_(header) {}
  int Read(char* buffer, std::size_t size, std::size_t& got) override {
    // Copies no more than is left, so a header longer than the buffer is spread over several
    // reads, and once it is used up `got` is 0.
    got = left_.copy(buffer, size);
    left_.remove_prefix(got);
    return 0;
  }
  int Close() override { return 0; }

 private:
  std::string_view left_;
};

// The files of a walk whose first data file holds only `header`: every
// other file is missing, and the output hands the bytes written to it to
// `take`.
class HeaderOnlyFiles final : public FileSystem {
 public:
  HeaderOnlyFiles(std::string firstFile, std::string_view header,
                  std::function<void(std::string_view)> take)
      : firstFile_(std::move(firstFile)), header_(header), take_(std::move(take)) {}
  // With no name ever taken, the result does not depend on what a real folder holds.
  bool Exists(const std::string&) override { return false; }
  int OpenForReading(const std::string& name, std::unique_ptr<ByteSource>& file) override {
    if (name != firstFile_) return kFileNotFound;
    file = std::make_unique<HeaderSource>(header_);
    return 0;
  }
  int CreateNew(const std::string&, std::unique_ptr<ByteSink>& file) override {
    // Each sink gets its own copy of the callback; what the callback refers to, such as a byte
    // counter, is shared.
    file = std::make_unique<HandingSink>(take_);
    return 0;
  }
  bool IsHeldByAnotherProgram(const std::string&) override { return false; }
  std::string FolderOf(const std::string&) override { return {}; }
  std::string LongFullPathOf(const std::string&, std::size_t&) override { return {}; }

 private:
  std::string firstFile_;
  std::string_view header_;
  std::function<void(std::string_view)> take_;
};

}  // namespace

std::uint64_t OutputLeftAtFirstDayStop(const ExtractionSettings& settings,
                                       std::string_view header) {
  if (CalendarDayOfYear(settings.firstDay)) return 0;  // no run stops over it
  std::uint64_t written = 0;
  HeaderOnlyFiles files(DataFileName(YearOfDay(settings.firstDay)), header,
                        [&written](std::string_view bytes) { written += bytes.size(); });
  try {
    RunExtraction(settings, files);
  } catch (const ControlFileStop&) {
    // Only bytes that reached the sink before the stop count, not those still held by the writer:
    // a line of 257 bytes leaves 256.
    return written;  // the stop this asks about
  }
  return 0;  // the walk did not stop over the day
}

void WriteOutputHeader(const ExtractionSettings& settings, std::string_view header,
                       const std::function<void(std::string_view)>& take) {
  // No walk runs here and the header goes straight to the converter, so the data file needs no
  // name.
  HeaderOnlyFiles files("", header, take);
  RowConverter converter(settings);
  LineWriter output(files);
  output.Create(settings.outputName);
  converter.Convert(header, output);
  output.Close();
}
