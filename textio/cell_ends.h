// The one split of a data line into cells, which the run's converter and the
// check's scan share: cell 1 is the text before the line's first TAB, cell k
// the text between its TABs k - 1 and k, and the last cell runs to the line's
// end; two TABs in a row make an empty cell. A caller names the last cell it
// needs, and the rest of a long line is never looked at.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "textio/data_layout.h"

// Entries of CellEnds: one before the first cell, one for each cell a line
// can have, and room for the TABs of a whole block (up to 64) that a search
// records past the last cell needed.
inline constexpr std::size_t kCellEndSlots = 1 + static_cast<std::size_t>(kCellsPerLine) + 64;

// ends[k]: the offset of the TAB after cell k, or the line's length for its
// last cell; ends[0] stands one before the line (the largest size_t), so
// that cell k starts at ends[k - 1] + 1 and ends before ends[k].
using CellEnds = std::array<std::size_t, kCellEndSlots>;

// Finds the ends of cells 1 to `needed` (0 to kCellsPerLine) of `line` and
// puts them into ends[1] to ends[found], with ends[0] as above; returns
// found: `needed`, or the line's count of cells when it has fewer (an empty
// line has one, empty). Cell `needed` ends at its TAB when more cells follow.
// The entries past ends[found] are scratch.
std::size_t FindCellEnds(std::string_view line, std::size_t needed, CellEnds& ends);

// The last cell that `columns` (each a cell number) pick: the `needed` of
// FindCellEnds, 0 for no columns; numbers past kCellsPerLine count as it.
std::size_t LastCellPicked(std::span<const std::int32_t> columns);

// Each form of the search by itself, so that the tests run them all on the
// same lines; FindCellEnds is the one this processor runs.
// A byte at a time, on any processor.
std::size_t FindCellEndsPortable(std::string_view line, std::size_t needed, CellEnds& ends);
#if defined(__SSE2__)
// Blocks of 64 and then 16 bytes compared at once (every x86-64).
std::size_t FindCellEndsSse2(std::string_view line, std::size_t needed, CellEnds& ends);
#endif
#if defined(__aarch64__)
// Eight bytes at a time in a 64-bit number (arm64, whose bytes are stored
// from the lowest).
std::size_t FindCellEndsWords(std::string_view line, std::size_t needed, CellEnds& ends);
#endif

// Cell `cell` (1 to the count FindCellEnds returned) of `line`, whose ends
// it put into `ends`: a view within the line.
inline std::string_view CellAt(std::string_view line, const CellEnds& ends, std::size_t cell) {
  const std::size_t start = ends[cell - 1] + 1;
  return {line.data() + start, ends[cell] - start};
}
