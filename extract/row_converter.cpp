// The hot path of a run: every hour line passes through Convert. Measured on
// whole runs (bash bench/run.sh --ab: pinned to one processor, the median of
// 40 pairs, at 40 and 333 columns, the other form against this one): short
// cells copied with memcpy of their size instead of one 16-byte step take
// 1.072 and 1.052 times as long. The one-test picker below, whose "-99" test
// reads four bytes at once and whose absent cells lie far past the line,
// gained 3.2 and 2.3 % (60 pairs); a second picker for lines that hold every
// picked cell gained as much and no more, and was taken out. The split's own
// figures stand in textio/cell_ends.cpp. Before any change here, run bash
// bench/run.sh --micro and the paired A/B run.
#include "extract/row_converter.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <limits>

#include "textio/line_reader.h"

namespace {

// Bytes copied at once for a short cell.
constexpr std::size_t kCopyStep = 16;

// Output lines up to this size are built whole, without a check per cell;
// longer ones go to the writer cell by cell.
constexpr std::size_t kBuiltLineLimit = std::size_t{1} << 20;

// Where the cells a line lacks start and end: far past any line, so that
// the picker's one test for a usual cell fails on them. A quarter of the
// range of size_t, whatever its width (2^62, or 2^30): past the longest
// line the reader gives, and the test's sum cannot wrap.
constexpr std::size_t kFarPastTheLine = std::size_t{1}
                                        << (std::numeric_limits<std::size_t>::digits - 2);
static_assert(kFarPastTheLine > LineReader::kMaxBufferSize, "no line reaches the cells it lacks");
static_assert(SIZE_MAX - kFarPastTheLine > kCopyStep + 1, "the picker's test cannot wrap");

}  // namespace

RowConverter::RowConverter(const ExtractionSettings& settings)
    : delimiter_(settings.delimiter), missingCodeSize_(settings.missingCode.size()) {
  for (std::int32_t column : settings.columns) {
    assert(column >= 1 && column <= kCellsPerLine);
    pickedCells_.push_back(column);
  }
  cellsNeeded_ = static_cast<int>(LastCellPicked(settings.columns));
  missingCode_.assign(settings.missingCode.begin(), settings.missingCode.end());
  missingCode_.resize(missingCodeSize_ + kCopyStep);
  builtLine_.resize(4096);
}

// Finds the ends of cells 1 to cellsNeeded_; the cells the line lacks start
// and end far past it.
void RowConverter::SplitCells(std::string_view line) {
  const std::size_t needed = static_cast<std::size_t>(cellsNeeded_);
  const std::size_t found = FindCellEnds(line, needed, cellEnds_);
  cellsFound_ = static_cast<int>(found);
  std::fill(cellEnds_.begin() + static_cast<std::ptrdiff_t>(found) + 1,
            cellEnds_.begin() + static_cast<std::ptrdiff_t>(needed) + 1, kFarPastTheLine);
}

std::string_view RowConverter::Cell(std::string_view line, int column) const {
  if (column > cellsFound_) return {};
  std::string_view cell = CellAt(line, cellEnds_, static_cast<std::size_t>(column));
  if (IsMissingCell(cell)) return {missingCode_.data(), missingCodeSize_};
  return cell;
}

// Appends the picked cells, each after a delimiter, at `out`; the caller has
// made sure that there is room for the longest possible result.
char* RowConverter::AppendPickedCells(std::string_view line, char* out) const {
  const char* const base = line.data();
  const std::size_t* const cellEnds = cellEnds_.data();
  const char* const missingCode = missingCode_.data();
  const std::size_t missingSize = missingCodeSize_;
  const int found = cellsFound_;
  const char delimiter = delimiter_;
  for (int column : pickedCells_) {
    *out++ = delimiter;
    std::size_t start = cellEnds[column - 1] + 1;
    std::size_t size = cellEnds[column] - start;
    const char* cell = base + start;
    // The usual cell: in the line, with a wide step's bytes after its start.
    if (start + kCopyStep <= line.size()) [[likely]] {
      if (IsMissingCellWithin(cell, size)) [[unlikely]] {
        cell = missingCode;
        size = missingSize;
      }
    } else if (column > found) {
      continue;  // a cell the line lacks: empty
    } else if (IsMissingCell({cell, size})) {
      cell = missingCode;
      size = missingSize;
    } else {
      std::memcpy(out, cell, size);  // near the line's end: no wide step
      out += size;
      continue;
    }
    // A short cell is copied in one fixed-size step, which needs no call; the
    // bytes past the cell are overwritten by what follows.
    std::memcpy(out, cell, kCopyStep);
    if (size > kCopyStep) [[unlikely]]
      std::memcpy(out, cell, size);
    out += size;
  }
  return out;
}

void RowConverter::WritePickedCells(std::string_view line, LineWriter& output) const {
  bool first = true;
  for (int column : pickedCells_) {
    if (!first) output.Write(std::string_view(&delimiter_, 1));
    first = false;
    output.Write(Cell(line, column));
  }
  output.Write("\r\n");
}

void RowConverter::Convert(std::string_view line, LineWriter& output) {
  if (line.data() == nullptr) line = std::string_view("", 0);  // cells point into the line
  SplitCells(line);
  // No cell is longer than the line or the missing code; the last cell's
  // wide step may run up to kCopyStep bytes past its end (a missing code
  // shorter than that, even in a short line).
  // Up to 10000 picks of a kept part of 256 MiB pass a 32-bit size_t: the
  // bound is worked out in 64 bits.
  std::uint64_t longest = std::max(line.size(), missingCodeSize_);
  std::uint64_t bound = std::uint64_t{pickedCells_.size()} * (longest + 1) + kCopyStep;
  if (bound > kBuiltLineLimit) {
    WritePickedCells(line, output);
    return;
  }
  if (builtLine_.size() < bound) builtLine_.resize(static_cast<std::size_t>(bound));
  char* begin = builtLine_.data();
  char* out = AppendPickedCells(line, begin);
  // Every cell went in after a delimiter; the first one is not part of the line.
  if (out == begin) {
    output.WriteLine({});  // no columns: an empty line
  } else {
    output.WriteLine(std::string_view(begin + 1, static_cast<std::size_t>(out - begin - 1)));
  }
}
