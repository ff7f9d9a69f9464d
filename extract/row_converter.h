// Conversion of one data line into one line of the output table.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "control/settings.h"

// What ConvertRow works with, made once per run and reused for every line.
struct RowCells {
  static constexpr int kMaxCells = 333;
  static constexpr int kNoCell = kMaxCells + 1;  // a column no line has

  // Cells to split off each line: the highest column asked for, so the rest
  // of a line is never scanned.
  int wanted = 0;
  // Cells found in the current line, at most `wanted`.
  int found = 0;
  // cellEnd[k]: offset of the TAB after cell k, or the line's length for its
  // last cell. cellEnd[0] is one before the line, so cell k always starts at
  // cellEnd[k - 1] + 1. The splitter may fill up to 64 entries past the
  // cells wanted.
  std::array<std::size_t, kMaxCells + 1 + 64> cellEnd{};
  // For each output column, its cell number, or kNoCell when out of range.
  std::vector<int> picks;
  bool allInRange = true;         // no pick is kNoCell
  // Lines are split with the processor's own bit instructions; set when it
  // has them (tests may clear it to run the portable form).
  bool fastBits = false;
  std::vector<char> missingCode;  // the missing code, with room to copy it in wide steps
  std::vector<char> output;       // the output line, reused from line to line
};

// Cells made ready for the columns and the missing code of `settings`.
RowCells PrepareRowCells(const ExtractionSettings& settings);

// True when the processor has the bit instructions of the faster splitter.
bool ProcessorHasFastBits();

// Splits `line` at TABs into cells 1 to 333 (cells past the 333rd are
// dropped; cells the line lacks are empty), then returns the cells named by
// settings.columns in that order, joined by the delimiter. A cell that is
// exactly "-99" becomes the missing code; a column number below 1 or above
// 333 gives an empty cell. The result holds no line end and stays valid until
// the next call with the same cells.
std::string_view ConvertRow(std::string_view line, const ExtractionSettings& settings,
                            RowCells& cells);
