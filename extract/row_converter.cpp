// The hot path of a run: every hour line passes through Convert. Measured on
// whole runs (bash bench/run.sh --ab: pinned to one processor, the median of
// 40 pairs, at 40 and 333 columns, the other form against this one): short
// cells copied with memcpy of their size instead of one 16-byte step take
// 1.072 and 1.052 times as long. The one-test picker below, whose "-99" test
// reads four bytes at once and whose absent cells lie far past the line,
// gained 3.2 and 2.3 % (60 pairs); a second picker for lines that hold every
// picked cell gained as much and no more, and was taken out. Building the
// line straight in the writer's room, not in a line of its own that the
// writer then copies: 0.997 and 1.000 (40 pairs); its removal later 1.004
// and 1.009, and from the last build 1.011 and 1.003, 1.009 and 1.005 on
// two processors (60 pairs each). The split's own figures stand in
// textio/cell_ends.cpp. Before any change here, run bash bench/run.sh
// --micro and the paired A/B run.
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

std::string_view RowConverter::Cell(const SplitLine& split, int column) const {
  if (static_cast<std::size_t>(column) > split.cells) return {};
  std::string_view cell = CellAt(split.line, split.ends, static_cast<std::size_t>(column));
  if (IsMissingCell(cell)) return {missingCode_.data(), missingCodeSize_};
  return cell;
}

// Puts the picked cells at `out`, each followed by the delimiter, and gives
// the end; the caller has made sure that there is room for the longest
// possible result.
char* RowConverter::AppendPickedCells(const SplitLine& split, char* out) const {
  const std::string_view line = split.line;
  const char* const base = line.data();
  const std::size_t* const cellEnds = split.ends.data();
  const char* const missingCode = missingCode_.data();
  const std::size_t missingSize = missingCodeSize_;
  const int found = static_cast<int>(split.cells);
  const char delimiter = delimiter_;
  for (int column : pickedCells_) {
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
      *out++ = delimiter;  // a cell the line lacks: empty
      continue;
    } else if (IsMissingCell({cell, size})) {
      cell = missingCode;
      size = missingSize;
    } else {
      std::memcpy(out, cell, size);  // near the line's end: no wide step
      out += size;
      *out++ = delimiter;
      continue;
    }
    // A short cell is copied in one fixed-size step, which needs no call; the
    // bytes past the cell are overwritten by what follows.
    std::memcpy(out, cell, kCopyStep);
    if (size > kCopyStep) [[unlikely]]
      std::memcpy(out, cell, size);
    out += size;
    *out++ = delimiter;
  }
  return out;
}

void RowConverter::WritePickedCells(const SplitLine& split, LineWriter& output) const {
  bool first = true;
  for (int column : pickedCells_) {
    if (!first) output.Write(std::string_view(&delimiter_, 1));
    first = false;
    output.Write(Cell(split, column));
  }
  output.Write("\r\n");
}

void RowConverter::Convert(std::string_view line, LineWriter& output) {
  if (line.data() == nullptr) line = std::string_view("", 0);  // cells point into the line
  split_.line = line;
  split_.cells = FindCellEnds(line, static_cast<std::size_t>(cellsNeeded_), split_.ends);
  Convert(split_, output);
}

void RowConverter::Convert(SplitLine& split, LineWriter& output) {
  // The cells the line lacks start and end far past it.
  std::fill(split.ends.begin() + static_cast<std::ptrdiff_t>(split.cells) + 1,
            split.ends.begin() + cellsNeeded_ + 1, kFarPastTheLine);
  // No cell is longer than the part of the line split or the missing code;
  // each goes out with a delimiter or the line end after it, and the last
  // cell's wide step may run up to kCopyStep bytes past its end (a missing
  // code shorter than that, even in a short line).
  // Up to 10000 picks of a kept part of 256 MiB pass a 32-bit size_t: the
  // bound is worked out in 64 bits.
  const std::size_t splitPart = split.cells == 0 ? 0 : split.ends[split.cells];
  std::uint64_t longest = std::max(splitPart, missingCodeSize_);
  std::uint64_t bound = std::uint64_t{pickedCells_.size()} * (longest + 1) + kCopyStep + 2;
  if (bound > kBuiltLineLimit) {
    WritePickedCells(split, output);
    return;
  }
  // Built straight in the writer's room when it has the room for it.
  if (char* room = output.Room(static_cast<std::size_t>(bound))) {
    char* end = AppendPickedCells(split, room);
    if (end == room) ++end;  // no columns: an empty line
    end[-1] = '\r';          // in place of the last cell's delimiter
    *end++ = '\n';
    output.Stored(end);
    return;
  }
  if (builtLine_.size() < bound) builtLine_.resize(static_cast<std::size_t>(bound));
  char* begin = builtLine_.data();
  char* end = AppendPickedCells(split, begin);
  // Every cell went out with a delimiter after it; the last one is not part
  // of the line.
  output.WriteLine(
      std::string_view(begin, end == begin ? 0 : static_cast<std::size_t>(end - begin - 1)));
}
