// On the hot path of a run and of the check: every hour line is split here.
// Measured on whole runs (bash bench/run.sh --ab, pinned, 40 pairs, at 40
// and 333 columns): the converter's splitter without its SSE2 masks took
// 1.228 and 1.145 times as long, and a branch-free form with POPCNT and BMI1
// chosen at run time 0.999 and 1.009: SSE2 stays, alone.
// On ARM, measured under qemu-user only (no ARM hardware was at hand), the
// eight-byte form against the byte loop, one build against the other: paired
// runs of the whole program (30 pairs) took 0.962 and 0.987 of the time for
// a run on arm64, 0.903 and 0.975 for the check, 0.945 and 0.977 for the
// check with --summary; on armhf 0.989 and 0.997, 1.006 and 1.003, 0.986 and
// 0.999, within the rule's 3 %. The guest instructions of one year fell by
// 18 and 5 % for a run on arm64 (755 instead of 1457 a line for the split),
// and by 9 and 2 % on armhf, where 64-bit arithmetic takes two steps. So
// arm64 takes the eight-byte form, and armhf keeps the byte loop.
#include "textio/cell_ends.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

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

#if defined(__aarch64__)

std::size_t FindCellEndsWords(std::string_view line, std::size_t needed, CellEnds& ends) {
  ends[0] = static_cast<std::size_t>(-1);
  const char* const base = line.data();
  const std::size_t size = line.size();
  std::size_t* const last = ends.data() + needed;
  std::size_t* slot = ends.data();
  std::size_t at = 0;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  constexpr std::uint64_t kTabs = 0x0909090909090909ULL;
  for (; at + 8 <= size && slot < last; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, base + at, 8);
    const std::uint64_t x = word ^ kTabs;  // a TAB's byte is 0
    // Each byte's top bit set where the byte is 0, without carries between bytes.
    std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);
    for (; zero != 0; zero &= zero - 1) {
      *++slot = at + static_cast<std::size_t>(std::countr_zero(zero)) / 8;
    }
  }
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
#elif defined(__aarch64__)
  return FindCellEndsWords(line, needed, ends);
#else
  return FindCellEndsPortable(line, needed, ends);
#endif
}
