// The frame that every form of the split of a line shares (cell_ends.h):
// the recording of TABs, the steps of a split of a line read, and the
// sweeps a byte and a block at a time, into which each form puts its own
// masks, records and searches. For the forms' files alone.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "textio/cell_ends.h"
#include "textio/line_end_bits.h"
#include "textio/line_end_search.h"

namespace sweep_frame {

// Records the TAB of every bit of `mask` (bit n: the byte at `at + n`).
inline void RecordTabs(std::uint64_t mask, std::size_t at, CellSlots& slots) {
  std::size_t* found = slots.found;
  for (; mask != 0; mask &= mask - 1)
    *++found = at + static_cast<std::size_t>(std::countr_zero(mask));
  slots.found = found;
}

// The bits below the lowest one of `mask`, which is not 0: the bytes of a
// block before its first line end.
inline std::uint64_t BitsBelowFirst(std::uint64_t mask) { return (mask & (0 - mask)) - 1; }

// The frame of every form of FindCellEnds: `wide(base, size, slots)` records
// the TABs of blocks of the line (its `size` bytes at `base`) from its start
// for as long as cells are wanted, and gives the offset where it stopped;
// the bytes left are looked at one by one, and the line's end ends its last
// cell. Gives the count of cells found.
template <typename Wide>
inline std::size_t SearchCellEnds(std::string_view line, std::size_t needed, CellEnds& ends,
                                  Wide wide) {
  CellSlots slots = StartCellEnds(needed, ends);
  std::size_t at = wide(line.data(), line.size(), slots);
  for (; at < line.size() && slots.Wanted(); ++at) {
    if (line[at] == '\t') *++slots.found = at;
  }
  return FinishCellEnds(slots, line.size(), ends);
}

// The sweep of the line reader a byte at a time, from `at`: each TAB is
// recorded while cells are wanted, then `search(from, end)` finds the
// line's end.
template <typename Search>
inline std::size_t SweepBytes(const char* line, std::size_t at, std::size_t size, CellSlots& slots,
                              Search search) {
  for (; at < size && slots.Wanted(); ++at) {
    const char byte = line[at];
    if (byte == '\t') {
      *++slots.found = at;
    } else if (IsLineEndByte(byte)) {
      return at;
    }
  }
  return static_cast<std::size_t>(search(line + at, line + size) - line);
}

// The search that ends a counting sweep: the line's end, counting the TABs
// on the way into `tabs`.
struct CountingSearch {
  std::uint64_t& tabs;
  const char* operator()(const char* from, const char* end) const {
    return FindLineEndByteCountingTabs(from, end, tabs);
  }
};

// The TABs and the line-end bytes of a block of 64, one bit each.
struct BlockMasks {
  std::uint64_t tabs;
  std::uint64_t ends;
};

// The frame of the wide forms of the sweep: `masks(p)` gives the masks of
// the 64 bytes at `p`, `search(from, end)` the line's end once every cell
// needed is found. Blocks are swept while cells are wanted; the last bytes
// of what is read, fewer than a block, one by one, and then `tail(from,
// end)` searches on as `search` does.
template <typename Masks, typename Search, typename Record, typename Tail>
[[gnu::always_inline]] inline std::size_t SweepBlocks(const char* line, std::size_t from,
                                                      std::size_t size, CellSlots& slots,
                                                      Masks masks, Search search, Record record,
                                                      Tail tail) {
  // In a local, which the stores of wide registers cannot be taken to change.
  CellSlots local = slots;
  std::size_t at = from;
  for (; local.Wanted() && size - at >= 64; at += 64) {
    const BlockMasks block = masks(line + at);
    if (block.ends != 0) {
      record(block.tabs & BitsBelowFirst(block.ends), at, local);
      slots = local;
      return at + static_cast<std::size_t>(std::countr_zero(block.ends));
    }
    record(block.tabs, at, local);
  }
  slots = local;
  if (slots.Wanted()) return SweepBytes(line, at, size, slots, tail);
  return static_cast<std::size_t>(search(line + at, line + size) - line);
}

}  // namespace sweep_frame
