/*
 * Decides whether the output file that stopped the run already holds this job's full extract, and
 * notes the answer in the check. FindDoneJob lets through a reading whose one problem is the
 * output name, then hands the first scan's header and the period's hour count to
 * HoldsCompleteExtract. That streams the file through Blocks, comparing the header's bytes and
 * then counting line ends; the text of the hour lines is not compared.
 */
#include "check/done_job.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "check/sections.h"
#include "check/stopped_output.h"
#include "textio/line_reader.h"

namespace {

// The output, read in blocks.
class Blocks {
 public:
  explicit Blocks(ByteSource& source) : source_(source), buffer_(LineReader::kDefaultBufferSize) {}
  // The bytes read and not yet taken; empty at the end or after a failure.
  std::string_view Next() {
    // A new block is read once the last is used up, so bytes a caller leaves stay for its next
    // call. A failure sticks and shows as an empty view, which failed() tells from the end.
    if (at_ == end_ && !failed_) {
      std::size_t got = 0;
      failed_ = source_.Read(buffer_.data(), buffer_.size(), got) != 0;
      at_ = 0;
      end_ = failed_ ? 0 : got;
    }
    return {buffer_.data() + at_, end_ - at_};
  }
  void Take(std::size_t size) { at_ += size; }
  bool failed() const { return failed_; }

 private:
  ByteSource& source_;
  std::vector<char> buffer_;
  std::size_t at_ = 0;
  std::size_t end_ = 0;
  bool failed_ = false;
};

}  // namespace

bool HoldsCompleteExtract(ReadOnlyFiles& files, const ExtractionSettings& settings,
                          std::string_view header, std::uint64_t hours) {
  std::unique_ptr<ByteSource> file;
  platform::FileKind kind = platform::FileKind::kMissing;
  std::uint64_t size = 0;
  if (files.OpenToInspect(settings.outputName, file, kind, size) != 0 ||
      kind != platform::FileKind::kRegular) {
    return false;
  }
  Blocks output(*file);
  bool same = true;
  WriteOutputHeader(settings, header, [&](std::string_view bytes) {
    // Header pieces and blocks need not end together: a 5-byte block against 8 header bytes
    // compares 5, then 3, and leaves the second block's rest for the line count.
    while (same && !bytes.empty()) {
      std::string_view read = output.Next();
      const std::size_t part = std::min(read.size(), bytes.size());
      same = part > 0 && std::memcmp(read.data(), bytes.data(), part) == 0;
      output.Take(part);
      bytes.remove_prefix(part);
    }
  });
  // Then the hour lines: as many line ends as hours, the last at the end.
  std::uint64_t lines = 0;
  char last = '\n';
  for (std::string_view read; same && lines <= hours && !(read = output.Next()).empty();) {
    lines += static_cast<std::uint64_t>(std::count(read.begin(), read.end(), '\n'));
    last = read.back();
    output.Take(read.size());
  }
  file->Close();
  // Stray bytes after the last line end leave the count right, so the last byte is tested too.
  return same && !output.failed() && lines == hours && last == '\n';
}

void FindDoneJob(Check& check) {
  const ControlReading& reading = check.reading;
  const ExtractionSettings& settings = reading.settings;
  // The one problem: the output line's, which passed its own check.
  if (reading.problems.size() != 1 || reading.problems.front().index != kOutputNameLine ||
      !reading.lines[kOutputNameLine].accepted || !reading.columnsExpanded ||
      !CalendarDayOfYear(settings.firstDay) || !CalendarDayOfYear(settings.lastDay)) {
    return;
  }
  const DataFileScan* first = FirstScan(check);
  if (first == nullptr) return;
  check.jobDone = HoldsCompleteExtract(check.files, settings, first->headerKept,
                                       static_cast<std::uint64_t>(PeriodHours(settings)));
}
