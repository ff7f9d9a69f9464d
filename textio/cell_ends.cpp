// On the hot path of a run and of the check: every hour line is split here.
// Measured on whole runs (bash bench/run.sh --ab, pinned, 40 pairs, at 40
// and 333 columns): the converter's splitter without its SSE2 masks took
// 1.228 and 1.145 times as long, and a branch-free form with POPCNT and BMI1
// chosen at run time 0.999 and 1.009: SSE2 stays, alone.
#include "textio/cell_ends.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "textio/tab_masks.h"

namespace {

// Records the TAB of every bit of `mask` (bit n: the byte at `at + n`) after
// `slot`, and returns the slot of the last one.
inline std::size_t* RecordTabs(std::uint64_t mask, std::size_t at, std::size_t* slot) {
  for (; mask != 0; mask &= mask - 1) {
    *++slot = at + static_cast<std::size_t>(std::countr_zero(mask));
  }
  return slot;
}

// The end that every form shares: the bytes from `at` one by one, as long as
// cells are wanted (`slot` before `last`), then the line's end as the end of
// its last cell. Gives the count of cells found.
inline std::size_t FinishCellEnds(std::string_view line, std::size_t at, std::size_t* slot,
                                  std::size_t* last, CellEnds& ends) {
  for (; at < line.size() && slot < last; ++at) {
    if (line[at] == '\t') *++slot = at;
  }
  if (slot < last) *++slot = line.size();
  return static_cast<std::size_t>(std::min(slot, last) - ends.data());
}

}  // namespace

std::size_t FindCellEndsPortable(std::string_view line, std::size_t needed, CellEnds& ends) {
  ends[0] = static_cast<std::size_t>(-1);
  return FinishCellEnds(line, 0, ends.data(), ends.data() + needed, ends);
}

#if defined(__SSE2__)

std::size_t FindCellEndsSse2(std::string_view line, std::size_t needed, CellEnds& ends) {
  ends[0] = static_cast<std::size_t>(-1);
  const char* const base = line.data();
  const std::size_t size = line.size();
  std::size_t* const last = ends.data() + needed;
  std::size_t* slot = ends.data();  // the end of the last cell found
  std::size_t at = 0;
  for (; at + 64 <= size && slot < last; at += 64)
    slot = RecordTabs(TabMask64(base + at), at, slot);
  for (; at + 16 <= size && slot < last; at += 16)
    slot = RecordTabs(TabMask16(base + at), at, slot);
  return FinishCellEnds(line, at, slot, last, ends);
}

#endif

std::size_t LastCellPicked(std::span<const std::int32_t> columns) {
  std::int32_t last = 0;
  for (std::int32_t column : columns) last = std::max(last, std::min(column, kCellsPerLine));
  return static_cast<std::size_t>(last);
}

std::size_t FindCellEnds(std::string_view line, std::size_t needed, CellEnds& ends) {
#if defined(__SSE2__)
  return FindCellEndsSse2(line, needed, ends);
#else
  return FindCellEndsPortable(line, needed, ends);
#endif
}
