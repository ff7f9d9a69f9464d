#include "check/data_scan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <span>

#include "check/read_only_files.h"
#include "textio/data_layout.h"
#include "textio/io_error.h"
#include "textio/line_reader.h"
#include "textio/tab_masks.h"

namespace {

// Passes the bytes of an opened file through and counts them; notes
// whether its first block holds CR CR LF, the line end that some
// conversions leave.
class NotingSource final : public ByteSource {
 public:
  explicit NotingSource(std::unique_ptr<ByteSource> inner) : inner_(std::move(inner)) {}

  int Read(char* buffer, std::size_t size, std::size_t& got) override {
    int result = inner_->Read(buffer, size, got);
    if (result != 0) return result;
    if (bytes_ == 0) crCrLf_ = std::string_view(buffer, got).find("\r\r\n") != std::string::npos;
    bytes_ += got;
    return 0;
  }
  int Close() override { return inner_->Close(); }

  std::uint64_t bytes() const { return bytes_; }
  bool crCrLf() const { return crCrLf_; }

 private:
  std::unique_ptr<ByteSource> inner_;
  std::uint64_t bytes_ = 0;
  bool crCrLf_ = false;
};

// Slots for the TABs that end cells 1 to kCellsPerLine and the line's size,
// and room for the TABs of a whole block recorded past them.
constexpr std::size_t kWantedTabs = static_cast<std::size_t>(kCellsPerLine) + 1;
using TabSlots = std::array<std::size_t, kWantedTabs + 64>;

// Records the TAB of every bit of `mask` (bit n: the byte at `at + n`) in
// `ends` from `count` on; gives the count after them.
inline std::size_t RecordTabs(std::uint64_t mask, std::size_t at, TabSlots& ends,
                              std::size_t count) {
  for (; mask != 0; mask &= mask - 1) {
    ends[count++] = at + static_cast<std::size_t>(std::countr_zero(mask));
  }
  return count;
}

// Puts the offsets of the first kWantedTabs TABs of `line` into `ends`, and
// the line's size after the last one found when there are fewer; gives the
// count of TABs put, at most kWantedTabs. Blocks of 64 and 16 bytes at once
// where the processor can compare them so, as the run's splitter does; 8 at
// once on other processors that store bytes from the lowest.
std::size_t TabOffsets(std::string_view line, TabSlots& ends) {
  const char* const base = line.data();
  const std::size_t size = line.size();
  std::size_t count = 0;
  std::size_t at = 0;
#if defined(__SSE2__)
  for (; at + 64 <= size && count < kWantedTabs; at += 64) {
    count = RecordTabs(TabMask64(base + at), at, ends, count);
  }
  for (; at + 16 <= size && count < kWantedTabs; at += 16) {
    count = RecordTabs(TabMask16(base + at), at, ends, count);
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    // Eight bytes at a time otherwise, where the processor stores bytes from the lowest.
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t kTabs = 0x0909090909090909ULL;
    for (; at + 8 <= size && count < kWantedTabs; at += 8) {
      std::uint64_t word;
      std::memcpy(&word, base + at, 8);
      const std::uint64_t x = word ^ kTabs;  // a TAB's byte is 0
      // Each byte's top bit set where the byte is 0, without carries between bytes.
      std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);
      for (; zero != 0; zero &= zero - 1) {
        ends[count++] = at + static_cast<std::size_t>(std::countr_zero(zero)) / 8;
      }
    }
  }
  for (; at < size && count < kWantedTabs; ++at) {
    if (base[at] == '\t') ends[count++] = at;
  }
  if (count >= kWantedTabs) return kWantedTabs;
  ends[count] = size;
  return count;
}

// Cell `index` (from 1 to one past the count of TABs found) of `line`,
// whose TABs TabOffsets put into `ends`: a view within the line, as each
// end is a TAB's offset or the line's size.
std::string_view CellOf(std::string_view line, const TabSlots& ends, std::size_t index) {
  const std::size_t begin = index == 1 ? 0 : ends[index - 2] + 1;
  return {line.data() + begin, ends[index - 1] - begin};
}

// Notes the output cells of `line`, hour `number` - 1 of the year: into
// `figures` when there are any, and those that hold the delimiter (a cell
// "-99" as the missing code that replaces it) when it is no TAB.
void NoteCells(std::string_view line, std::uint64_t number, const YearCells& cells,
               DelimiterInCells& found, PeriodFigures* figures) {
  // What the loops ask of the settings, in locals: a cell noted may store
  // any byte, which the compiler cannot tell from the settings (read
  // through them, the scan took 1.02 times as long at 40 columns, paired).
  const std::span<const std::int32_t> columns(cells.settings.columns);
  const char delimiter = cells.settings.delimiter;
  const std::string_view missingCode = cells.settings.missingCode;
  // The offsets of the TABs that end cells 1 to kCellsPerLine.
  TabSlots ends;
  const std::size_t count = TabOffsets(line, ends);
  const HourPlace place{cells.year, number - 1};
  const std::size_t month = figures != nullptr ? MonthIndex(*figures, place) : 0;
  if (figures != nullptr) ++figures->hoursNoted;
  if (delimiter == '\t') {
    // Only the figures, which the scan asks for whenever the delimiter is a TAB.
    for (std::size_t output = 0; output < columns.size(); ++output) {
      auto index = static_cast<std::size_t>(columns[output]);
      if (index > count + 1) {
        NoteAbsent(*figures, output, place);
        continue;
      }
      NoteCell(*figures, output, CellOf(line, ends, index), place, month);
    }
    return;
  }
  for (std::size_t output = 0; output < columns.size(); ++output) {
    auto index = static_cast<std::size_t>(columns[output]);
    if (index > count + 1) {  // a cell the line lacks: empty
      if (figures != nullptr) NoteAbsent(*figures, output, place);
      continue;
    }
    const std::string_view cell = CellOf(line, ends, index);
    if (figures != nullptr) NoteCell(*figures, output, cell, place, month);
    std::string_view written = cell == "-99" ? missingCode : cell;
    if (written.find(delimiter) == std::string_view::npos) continue;
    if (found.count++ == 0) {
      found.line = number;
      found.column = static_cast<std::int32_t>(index);
      found.cell = std::string(written);
    }
  }
}

}  // namespace

std::int32_t CellsOf(std::string_view line) {
  // One count over the line, which the compiler vectorises.
  const auto tabs = static_cast<std::uint64_t>(std::count(line.begin(), line.end(), '\t'));
  return static_cast<std::int32_t>(std::min<std::uint64_t>(tabs + 1, kCellsPerLine + 1));
}

std::string_view PickableCells(std::string_view line) {
  std::size_t at = 0;
  for (std::int32_t tabs = 0; tabs < kCellsPerLine; ++tabs, ++at) {
    at = line.find('\t', at);
    if (at == std::string_view::npos) return line;
  }
  return line.substr(0, at - 1);
}

DataFileScan ScanDataFile(ReadOnlyFiles& files, const std::string& name, std::uint64_t hours,
                          const YearCells* cells, PeriodFigures* figures) {
  if (cells == nullptr || (cells->settings.delimiter == '\t' && figures == nullptr))
    cells = nullptr;
  if (cells == nullptr) figures = nullptr;
  DataFileScan scan;
  std::unique_ptr<ByteSource> opened;
  int number = files.OpenToInspect(name, opened, scan.kind, scan.bytes);
  if (scan.kind != platform::FileKind::kRegular && scan.kind != platform::FileKind::kUnknown) {
    return scan;  // not read
  }
  if (number != 0) {
    RaiseIoFailure(number, "opening " + LocatedName(files, name) + " for reading",
                   CallSite::Here());
  }
  // Of the type the reader takes, so that handing it over makes no
  // temporary (line_reader.h).
  std::unique_ptr<ByteSource> noting = std::make_unique<NotingSource>(std::move(opened));
  NotingSource& source = static_cast<NotingSource&>(*noting);
  LineReader reader(files);
  reader.Open(std::move(noting), name);
  const auto firstHour = static_cast<std::uint64_t>(cells ? cells->window.firstHour : 1);
  const auto lastHour = static_cast<std::uint64_t>(cells ? cells->window.lastHour : 0);
  // The header whole, for its count of cells; each hour line as far as a
  // line can have cells.
  const std::size_t kept = static_cast<std::size_t>(kCellsPerLine) + 1;
  while (scan.lines <= hours && !reader.AtEnd()) {
    std::string_view line = reader.ReadLine(scan.lines == 0 ? LineReader::kWholeLine : kept);
    ++scan.lines;
    if (scan.lines == 1) {
      scan.header = std::string(PickableCells(line));
      scan.headerCells = static_cast<std::int32_t>(std::count(line.begin(), line.end(), '\t') + 1);
      continue;
    }
    if (scan.unevenLine == 0 && CellsOf(line) != std::min(scan.headerCells, kCellsPerLine + 1)) {
      scan.unevenLine = scan.lines;
      scan.unevenCells = CellsOf(line);
    }
    const std::uint64_t hour = scan.lines - 1;
    if (cells != nullptr && hour >= firstHour && hour <= lastHour) {
      NoteCells(line, scan.lines, *cells, scan.delimiterInCells, figures);
    }
  }
  // A run writes an empty line for each hour past the file's end.
  if (figures != nullptr) {
    NoteAbsentHours(*figures, cells->year, std::max(firstHour, scan.lines), lastHour);
  }
  // One byte after the year's last line shows that there are more; the
  // reader stops at a byte 26, before the bytes it has been given.
  if (reader.AtEnd()) {
    if (reader.Position() < source.bytes()) scan.ctrlZ = reader.Position();
    scan.lastLineUnended = scan.lines > 0 && !reader.LastLineEnded();
  } else {
    scan.moreLines = true;
  }
  scan.crCrLfEnds = source.crCrLf();
  reader.Close();
  return scan;
}
