#include "check/data_scan.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <span>

#include "check/read_only_files.h"
#include "textio/cell_ends.h"
#include "textio/data_layout.h"
#include "textio/io_error.h"
#include "textio/line_reader.h"

namespace {

// Passes the bytes of an opened file through and counts them; notes its
// first bytes, and whether its first block holds CR CR LF, the line end
// that some conversions leave.
class NotingSource final : public ByteSource {
 public:
  explicit NotingSource(std::unique_ptr<ByteSource> inner) : inner_(std::move(inner)) {}

  int Read(char* buffer, std::size_t size, std::size_t& got) override {
    int result = inner_->Read(buffer, size, got);
    // The first read gives the first bytes whole, where the file has them.
    while (result == 0 && bytes_ == 0 && got > 0 && got < std::min(size, kFirstBytes)) {
      std::size_t more = 0;
      result = inner_->Read(buffer + got, std::min(size, kFirstBytes) - got, more);
      if (more == 0) break;
      got += more;
    }
    if (result != 0) return result;
    if (bytes_ == 0) crCrLf_ = std::string_view(buffer, got).find("\r\r\n") != std::string::npos;
    if (first_.size() < kFirstBytes) {
      first_.append(buffer, std::min(got, kFirstBytes - first_.size()));
    }
    bytes_ += got;
    return 0;
  }
  int Close() override { return inner_->Close(); }

  std::uint64_t bytes() const { return bytes_; }
  bool crCrLf() const { return crCrLf_; }
  // Up to kFirstBytes of them.
  std::string_view first() const { return first_; }
  static constexpr std::size_t kFirstBytes = 8;

 private:
  std::unique_ptr<ByteSource> inner_;
  std::uint64_t bytes_ = 0;
  bool crCrLf_ = false;
  std::string first_;
};

// True when an output cell can hold the delimiter: any but a TAB, which
// ends a cell, and a TAB where the missing code holds one.
bool CellsCanHoldDelimiter(const ExtractionSettings& settings) {
  return settings.delimiter != '\t' || settings.missingCode.find('\t') != std::string::npos;
}

// Notes the output cells of `line`, hour `number` - 1 of the year, whose
// first `count` cells (as many as the columns need, or all the line has)
// end at `ends`: into `figures` when there are any, and, with
// kCountDelimiters, those that hold the delimiter (a cell "-99" as the
// missing code that replaces it). Without it (no cell can hold the
// delimiter) there are always figures.
template <bool kCountDelimiters>
void NoteCellsOf(std::string_view line, const CellEnds& ends, std::size_t count,
                 std::uint64_t number, const YearCells& cells, DelimiterInCells& found,
                 PeriodFigures* figures) {
  // What the loop asks of the settings, in locals: a cell noted may store
  // any byte, which the compiler cannot tell from the settings (read
  // through them, the scan took 1.02 times as long at 40 columns, paired).
  const std::span<const std::int32_t> columns(cells.settings.columns);
  const char delimiter = cells.settings.delimiter;
  const std::string_view missingCode = cells.settings.missingCode;
  const HourPlace place{cells.year, number - 1};
  const bool noted = !kCountDelimiters || figures != nullptr;
  const PeriodHour hour = noted ? NoteHour(*figures, place) : PeriodHour{};
  for (std::size_t output = 0; output < columns.size(); ++output) {
    const auto index = static_cast<std::size_t>(columns[output]);
    if (index > count) {  // a cell the line lacks: empty
      if (noted) NoteAbsent(*figures, output, hour);
      continue;
    }
    const std::string_view cell = CellAt(line, ends, index);
    if (noted) NoteCell(*figures, output, cell, place, hour);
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
void NoteCells(std::string_view line, const CellEnds& ends, std::size_t count, std::uint64_t number,
               const YearCells& cells, bool delimiterInCells, DelimiterInCells& found,
               PeriodFigures* figures) {
  if (!delimiterInCells) {
    NoteCellsOf<false>(line, ends, count, number, cells, found, figures);
  } else {
    NoteCellsOf<true>(line, ends, count, number, cells, found, figures);
  }
}

// Bytes kept of each of a line's first cells: enough for a date and a time.
constexpr std::size_t kFirstCellBytes = 32;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

Workbook WorkbookOf(std::string_view first) {
  if (first.substr(0, 4) == std::string_view("PK\x03\x04", 4)) return Workbook::kOfficeOpenXml;
  if (first == "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") return Workbook::kCompound;
  return Workbook::kNone;
}

// A cell wrapped in double quotes.
bool Wrapped(const CellNote& cell) {
  return cell.size >= 2 && cell.start.front() == '"' && cell.last == '"';
}

// The first cell of `cells` wrapped in double quotes, on line `line`.
void NoteQuotedCell(const LineCells& cells, std::uint64_t line, QuotedCell& quoted) {
  for (std::size_t i = 0; i < cells.Noted() && quoted.line == 0; ++i) {
    if (Wrapped(cells[i])) quoted = {line, i + 1, cells[i].start, 0};
  }
}

// The same of an hour line's first cells, a cut one by its kept bytes.
void NoteQuotedCell(const FirstCells& cells, std::uint64_t line, QuotedCell& quoted) {
  for (std::size_t i = 0; i < cells.count && quoted.line == 0; ++i) {
    const std::string_view cell = cells.cells[i];
    if (!cells.cut[i] && cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') {
      quoted = {line, i + 1, std::string(cell), 0};
    }
  }
}

// The output cells of `line`, split as for NoteCells, that read "-99" in
// double quotes.
std::uint64_t MissingInQuotes(std::string_view line, const CellEnds& ends, std::size_t count,
                              const YearCells& cells) {
  std::uint64_t found = 0;
  for (std::int32_t column : cells.settings.columns) {
    const auto index = static_cast<std::size_t>(column);
    if (index <= count && CellAt(line, ends, index) == "\"-99\"") ++found;
  }
  return found;
}

// The first cells of a line that came whole, as views into it, from its
// split into the first `count` of its cells at `ends`, into `first`, whose
// entries past them are left as they are.
void FirstCellsOfLine(std::string_view line, const CellEnds& ends, std::size_t count,
                      FirstCells& first) {
  first.count = std::min(count, kStampCells);
  for (std::size_t i = 0; i < first.count; ++i) {
    first.cells[i] = CellAt(line, ends, i + 1);
    first.cut[i] = false;
  }
  first.empty = line.empty();
}

// The same of a line noted by `cells`.
void FirstCellsOf(const LineCells& cells, FirstCells& first) {
  first.count = cells.Noted();
  for (std::size_t i = 0; i < first.count; ++i) {
    first.cells[i] = cells[i].start;
    first.cut[i] = cells[i].Cut();
  }
  first.empty = cells.Bytes() == 0;
}

// Reads the header line, keeping what `asks` tells, and notes its cells.
void ReadHeader(LineReader& reader, std::string_view firstBytes, const ScanAsks& asks,
                DataFileScan& scan) {
  scan.workbook = WorkbookOf(firstBytes);
  scan.byteOrderMark = firstBytes.substr(0, kByteOrderMark.size()) == kByteOrderMark;
  LineCells cells(kCellsPerLine, kHeaderNameKept, true);
  const std::size_t kept = asks.keepHeader ? asks.keptCells : LineReader::kNoCell;
  cells.Begin(kept, scan.byteOrderMark ? kByteOrderMark.size() : 0);
  const std::string_view line = reader.ReadLine(kept, cells);
  cells.TakeKept(line);
  if (asks.keepHeader) scan.headerKept = std::string(line);
  scan.headerBytes = cells.Bytes();
  scan.headerCells = static_cast<std::int32_t>(
      std::min<std::uint64_t>(cells.Cells(), std::numeric_limits<std::int32_t>::max()));
  for (std::size_t i = 0; i < cells.Noted(); ++i) scan.header.push_back(cells[i]);
  NoteQuotedCell(cells, 1, scan.quoted);
}

}  // namespace

DataFileScan ScanDataFile(ReadOnlyFiles& files, const std::string& name, std::uint64_t hours,
                          const YearCells* cells, PeriodFigures* figures, const ScanAsks& asks) {
  const bool delimiterInCells = cells != nullptr && CellsCanHoldDelimiter(cells->settings);
  if (cells == nullptr || (!delimiterInCells && figures == nullptr)) cells = nullptr;
  if (cells == nullptr) figures = nullptr;
  DataFileScan scan;
  scan.stamps = HourStamps(asks.year);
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
  // A run keeps the cells of its columns of the hours it writes, and
  // nothing of the others.
  const std::size_t needed = cells != nullptr ? LastCellPicked(cells->settings.columns) : 0;
  LineCells first(kStampCells, kFirstCellBytes, false);
  CellEnds ends;
  FirstCells stampCells;
  const auto pickable = static_cast<std::uint64_t>(kCellsPerLine) + 1;
  while (scan.lines <= hours && !reader.AtEnd()) {
    if (scan.lines == 0) {
      ReadHeader(reader, source.first(), asks, scan);
      ++scan.lines;
      if (scan.workbook != Workbook::kNone) break;  // its bytes are no lines
      continue;
    }
    const std::uint64_t hour = scan.lines;
    const bool written = cells != nullptr && hour >= firstHour && hour <= lastHour;
    const std::size_t kept = written ? needed : LineReader::kNoCell;
    first.Begin(kept);
    std::string_view line = reader.ReadLine(kept, first);
    ++scan.lines;
    // One split for the first cells and the output's. The usual line comes
    // whole, and its first cells are views into it; noting them through
    // LineCells instead took the check 1.2 times as long at 40 columns
    // (paired).
    const std::size_t split = FindCellEnds(line, std::max(written ? needed : 0, kStampCells), ends);
    std::uint64_t lineCells = 0;
    if (!first.RestTaken()) {
      FirstCellsOfLine(line, ends, split, stampCells);
      lineCells = static_cast<std::uint64_t>(std::count(line.begin(), line.end(), '\t')) + 1;
    } else {
      first.TakeKept(line);
      FirstCellsOf(first, stampCells);
      lineCells = first.Cells();
    }
    lineCells = std::min(lineCells, pickable);
    if (scan.unevenLine == 0 &&
        lineCells != std::min(static_cast<std::uint64_t>(scan.headerCells), pickable)) {
      scan.unevenLine = scan.lines;
      scan.unevenCells = static_cast<std::int32_t>(lineCells);
    }
    if (asks.year != 0) scan.stamps.Note(hour, stampCells);
    if (hour == 1 && first.RestTaken()) NoteQuotedCell(first, scan.lines, scan.quoted);
    if (hour == 1 && !first.RestTaken()) NoteQuotedCell(stampCells, scan.lines, scan.quoted);
    if (written) {
      NoteCells(line, ends, split, scan.lines, *cells, delimiterInCells, scan.delimiterInCells,
                figures);
      if (scan.quoted.line != 0) {
        scan.quoted.missingInQuotes += MissingInQuotes(line, ends, split, *cells);
      }
    }
  }
  // A run writes an empty line for each hour past the file's end.
  if (figures != nullptr && scan.workbook == Workbook::kNone) {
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
