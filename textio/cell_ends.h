// The one split of a data line into cells, which the run's converter and the
// check's scan share: cell 1 is the text before the line's first TAB, cell k
// the text between its TABs k - 1 and k, and the last cell runs to the line's
// end; two TABs in a row make an empty cell. A caller names the last cell it
// needs, and the rest of a long line is never looked at for TABs.
//
// The split comes in two ways over the same steps: over a line already
// read (FindCellEnds), and in the line reader's one sweep that finds a
// line's end and its TABs together (FindLineEndAndCells, line_reader.h).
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
// The entries past ends[found] are scratch. Every byte but the TAB is a
// cell's byte here, CR and LF too.
std::size_t FindCellEnds(std::string_view line, std::size_t needed, CellEnds& ends);

// The last cell that `columns` (each a cell number) pick: the `needed` of
// FindCellEnds, 0 for no columns; numbers past kCellsPerLine count as it.
std::size_t LastCellPicked(std::span<const std::int32_t> columns);

// Cell `cell` (1 to the count FindCellEnds returned) of `line`, whose ends
// it put into `ends`: a view within the line.
inline std::string_view CellAt(std::string_view line, const CellEnds& ends, std::size_t cell) {
  const std::size_t start = ends[cell - 1] + 1;
  return {line.data() + start, ends[cell] - start};
}

// A line and the ends of its first cells, as a split found them.
struct SplitLine {
  std::string_view line;
  std::size_t cells = 0;  // ends[1] to ends[cells] are the line's
  CellEnds ends;
};

// Where a split stands while the bytes of its line come in: the slot of the
// last cell end recorded, and that of the last cell needed.
struct CellSlots {
  std::size_t* found;
  std::size_t* last;
  bool Wanted() const { return found < last; }
};

// Begins the split of a line into `ends`, for cells 1 to `needed` (0 to
// kCellsPerLine).
inline CellSlots StartCellEnds(std::size_t needed, CellEnds& ends) {
  ends[0] = static_cast<std::size_t>(-1);
  return {ends.data(), ends.data() + needed};
}

// Ends the split of a line of `length` bytes whose TABs `slots` recorded:
// the line's end ends its last cell when it had fewer TABs than cells
// needed. Gives the count of cells found, as FindCellEnds does.
inline std::size_t FinishCellEnds(CellSlots& slots, std::size_t length, const CellEnds& ends) {
  if (slots.Wanted()) *++slots.found = length;
  return static_cast<std::size_t>((slots.found < slots.last ? slots.found : slots.last) -
                                  ends.data());
}

// The sweep of the line reader: in the `size` bytes read of a line that
// starts at `line`, the offset of the first CR, LF or byte 26 from offset
// `from` on, or `size` when there is none. On the way it records the offset
// of each TAB before that byte as the end of a cell, while `slots` want
// cells, and only then searches on for the line's end alone. A line read in
// pieces is swept piece by piece with the same slots; what it records is
// what FindCellEnds records of the line.
std::size_t FindLineEndAndCells(const char* line, std::size_t from, std::size_t size,
                                CellSlots& slots);

// Each form of both ways by itself, so that the tests run them all on the
// same lines; FindCellEnds and FindLineEndAndCells are the ones this
// processor runs.
// A byte at a time, on any processor.
std::size_t FindCellEndsPortable(std::string_view line, std::size_t needed, CellEnds& ends);
std::size_t FindLineEndAndCellsPortable(const char* line, std::size_t from, std::size_t size,
                                        CellSlots& slots);
#if defined(__SSE2__)
// Blocks of 64 and then 16 bytes compared at once (every x86-64).
std::size_t FindCellEndsSse2(std::string_view line, std::size_t needed, CellEnds& ends);
std::size_t FindLineEndAndCellsSse2(const char* line, std::size_t from, std::size_t size,
                                    CellSlots& slots);
#endif
#if defined(__x86_64__)
// Blocks of 64 bytes in two rounds of 32, the TABs of each recorded eight
// at a time, on a processor with AVX2, BMI1 and POPCNT.
std::size_t FindLineEndAndCellsAvx2(const char* line, std::size_t from, std::size_t size,
                                    CellSlots& slots);
bool ProcessorCanRunAvx2Sweep();
// Blocks of 64 bytes in one round, the TABs of each packed at once, on a
// processor with AVX-512BW, AVX-512 VBMI2, BMI1 and POPCNT (and a system
// that keeps the state of AVX-512).
std::size_t FindLineEndAndCellsAvx512(const char* line, std::size_t from, std::size_t size,
                                      CellSlots& slots);
bool ProcessorCanRunAvx512Sweep();
#endif
#if defined(__aarch64__)
// Eight bytes at a time in a 64-bit number (arm64, whose bytes are stored
// from the lowest).
std::size_t FindCellEndsWords(std::string_view line, std::size_t needed, CellEnds& ends);
std::size_t FindLineEndAndCellsWords(const char* line, std::size_t from, std::size_t size,
                                     CellSlots& slots);
#endif
