// The hot path of a run: every hour line passes through Convert. Measured on
// whole runs (bash bench/run.sh --ab: pinned to one processor, the median of
// 40 pairs, at 40 and 333 columns, the other form against this one): the
// splitter without its SSE2 masks takes 1.228 and 1.145 times as long, and
// short cells copied with memcpy of their size instead of one 16-byte step
// 1.072 and 1.052. The one-test picker below, whose "-99" test reads four
// bytes at once and whose absent cells lie far past the line, gained 3.2 and
// 2.3 % (60 pairs); a second picker for lines that hold every picked cell
// gained as much and no more, and a branch-free splitter with POPCNT and BMI1
// 0.1 and -0.9 %: both were taken out. Before any change here, run bash
// bench/run.sh --micro and the paired A/B run.
#include "extract/row_converter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <limits>

#include "textio/line_reader.h"
#include "textio/tab_masks.h"

namespace {

// Bytes copied at once for a short cell.
constexpr std::size_t kCopyStep = 16;

// Output lines up to this size are built whole, without a check per cell;
// longer ones go to the writer cell by cell.
constexpr std::size_t kBuiltLineLimit = std::size_t{1} << 20;

// The first four bytes of a cell read as one number, in the processor's own
// byte order: kMissingHead for "-99", masked by kThreeBytes.
constexpr std::uint32_t FourBytes(char a, char b, char c, char d) {
  return std::bit_cast<std::uint32_t>(std::array<char, 4>{a, b, c, d});
}
constexpr std::uint32_t kMissingHead = FourBytes('-', '9', '9', 0);
constexpr std::uint32_t kThreeBytes = FourBytes('\xff', '\xff', '\xff', 0);

// Where the cells a line lacks start and end: far past any line, so that
// the picker's one test for a usual cell fails on them. A quarter of the
// range of size_t, whatever its width (2^62, or 2^30): past the longest
// line the reader gives, and the test's sum cannot wrap.
constexpr std::size_t kFarPastTheLine = std::size_t{1}
                                        << (std::numeric_limits<std::size_t>::digits - 2);
static_assert(kFarPastTheLine > LineReader::kMaxBufferSize, "no line reaches the cells it lacks");
static_assert(SIZE_MAX - kFarPastTheLine > kCopyStep + 1, "the picker's test cannot wrap");

bool IsMissing(const char* cell, std::size_t size) {
  return size == 3 && cell[0] == '-' && cell[1] == '9' && cell[2] == '9';
}

// Records the TAB of every bit of `mask` (bit n: the byte at `at + n`) after
// `slot`, and returns the slot of the last one.
inline std::size_t* RecordTabs(std::uint64_t mask, std::size_t at, std::size_t* slot) {
  for (; mask != 0; mask &= mask - 1) *++slot = at + static_cast<unsigned>(__builtin_ctzll(mask));
  return slot;
}

}  // namespace

RowConverter::RowConverter(const ExtractionSettings& settings)
    : delimiter_(settings.delimiter), missingCodeSize_(settings.missingCode.size()) {
  cellEnds_[0] = static_cast<std::size_t>(-1);
  for (std::int32_t column : settings.columns) {
    assert(column >= 1 && column <= kCellsPerLine);
    pickedCells_.push_back(column);
    if (column > cellsNeeded_) cellsNeeded_ = column;
  }
  missingCode_.assign(settings.missingCode.begin(), settings.missingCode.end());
  missingCode_.resize(missingCodeSize_ + kCopyStep);
  builtLine_.resize(4096);
}

// Finds the TABs that end cells 1 to cellsNeeded_ and stops after the block
// that holds the last of them, so the rest of a long line is never looked
// at. Blocks of 64 and 16 bytes are compared at once where the processor can
// do so; every TAB of a block is recorded, into the spare room after the
// cells needed.
void RowConverter::SplitCells(std::string_view line) {
  const char* base = line.data();
  const std::size_t size = line.size();
  std::size_t* const first = cellEnds_.data();
  std::size_t* const last = first + cellsNeeded_;
  std::size_t* slot = first;  // cellEnds_ of the last cell ended
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i + 64 <= size && slot < last; i += 64) slot = RecordTabs(TabMask64(base + i), i, slot);
  for (; i + 16 <= size && slot < last; i += 16) slot = RecordTabs(TabMask16(base + i), i, slot);
#endif
  for (; i < size && slot < last; ++i) {
    if (base[i] == '\t') *++slot = i;
  }
  if (slot < last) *++slot = size;  // the last cell runs to the end of the line
  cellsFound_ = static_cast<int>(std::min(slot, last) - first);
  // The cells the line lacks start and end far past it.
  for (std::size_t* lacking = slot + 1; lacking <= last; ++lacking) *lacking = kFarPastTheLine;
}

std::string_view RowConverter::Cell(std::string_view line, int column) const {
  if (column > cellsFound_) return {};
  std::size_t start = cellEnds_[static_cast<std::size_t>(column) - 1] + 1;
  std::size_t size = cellEnds_[static_cast<std::size_t>(column)] - start;
  if (IsMissing(line.data() + start, size)) return {missingCode_.data(), missingCodeSize_};
  return line.substr(start, size);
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
      // Cells of three bytes are common ("5.8"), so "-99" is tested on the
      // first four bytes at once, without a branch on the size.
      std::uint32_t head;
      std::memcpy(&head, cell, sizeof head);
      if ((size == 3) & ((head & kThreeBytes) == kMissingHead)) [[unlikely]] {
        cell = missingCode;
        size = missingSize;
      }
    } else if (column > found) {
      continue;  // a cell the line lacks: empty
    } else if (IsMissing(cell, size)) {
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
