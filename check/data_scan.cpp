#include "check/data_scan.h"

#include <algorithm>
#include <memory>
#include <span>

#include "check/read_only_files.h"
#include "textio/cell_ends.h"
#include "textio/data_layout.h"
#include "textio/io_error.h"
#include "textio/line_reader.h"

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

// Notes the output cells of `line`, hour `number` - 1 of the year: into
// `figures` when there are any, and, with kCountDelimiters, those that hold
// the delimiter (a cell "-99" as the missing code that replaces it). Without
// it (the delimiter is a TAB, which no cell holds) there are always figures.
template <bool kCountDelimiters>
void NoteCellsOf(std::string_view line, std::uint64_t number, const YearCells& cells,
                 std::size_t needed, DelimiterInCells& found, PeriodFigures* figures) {
  // What the loop asks of the settings, in locals: a cell noted may store
  // any byte, which the compiler cannot tell from the settings (read
  // through them, the scan took 1.02 times as long at 40 columns, paired).
  const std::span<const std::int32_t> columns(cells.settings.columns);
  const char delimiter = cells.settings.delimiter;
  const std::string_view missingCode = cells.settings.missingCode;
  CellEnds ends;
  const std::size_t count = FindCellEnds(line, needed, ends);
  const HourPlace place{cells.year, number - 1};
  const bool noted = !kCountDelimiters || figures != nullptr;
  const std::size_t month = noted ? MonthIndex(*figures, place) : 0;
  if (noted) ++figures->hoursNoted;
  for (std::size_t output = 0; output < columns.size(); ++output) {
    const auto index = static_cast<std::size_t>(columns[output]);
    if (index > count) {  // a cell the line lacks: empty
      if (noted) NoteAbsent(*figures, output, place);
      continue;
    }
    const std::string_view cell = CellAt(line, ends, index);
    if (noted) NoteCell(*figures, output, cell, place, month);
    if constexpr (kCountDelimiters) {
      std::string_view written = IsMissingCell(cell) ? missingCode : cell;
      if (written.find(delimiter) == std::string_view::npos) continue;
      if (found.count++ == 0) {
        found.line = number;
        found.column = static_cast<std::int32_t>(index);
        found.cell = std::string(written);
      }
    }
  }
}

// The loop above, compiled for each kind of delimiter: with the kind tested
// in every cell's step instead, the check took 1.064 times as long at 40
// columns (bash bench/run.sh --ab-check, 40 pairs).
void NoteCells(std::string_view line, std::uint64_t number, const YearCells& cells,
               std::size_t needed, DelimiterInCells& found, PeriodFigures* figures) {
  if (cells.settings.delimiter == '\t') {
    NoteCellsOf<false>(line, number, cells, needed, found, figures);
  } else {
    NoteCellsOf<true>(line, number, cells, needed, found, figures);
  }
}

}  // namespace

std::int32_t CellsOf(std::string_view line) {
  // One count over the line, which the compiler vectorises.
  const auto tabs = static_cast<std::uint64_t>(std::count(line.begin(), line.end(), '\t'));
  return static_cast<std::int32_t>(std::min<std::uint64_t>(tabs + 1, kCellsPerLine + 1));
}

std::string_view PickableCells(std::string_view line) {
  CellEnds ends;
  const std::size_t count = FindCellEnds(line, kCellsPerLine, ends);
  return line.substr(0, ends[count]);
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
  const std::size_t needed = cells != nullptr ? LastCellPicked(cells->settings.columns) : 0;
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
      NoteCells(line, scan.lines, *cells, needed, scan.delimiterInCells, figures);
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
