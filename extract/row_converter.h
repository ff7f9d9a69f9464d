// Conversion of one data line into one line of the output table.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "control/settings.h"

// The cells of one data line, as views into that line.
struct RowCells {
  static constexpr int kMaxCells = 333;
  // Cells to split off each line: the highest column asked for, so the rest
  // of a line is never scanned.
  int wanted = kMaxCells;
  std::array<std::string_view, kMaxCells + 1> cell;  // cell[1] to cell[kMaxCells]
  std::vector<char> missingCode;  // the missing code, with room to copy it in wide steps
  std::vector<char> output;       // the output line, reused from line to line
};

// Cells made ready for the columns and the missing code of `settings`.
RowCells PrepareRowCells(const ExtractionSettings& settings);

// Splits `line` at TABs into cells 1 to 333 (cells past the 333rd are
// dropped; cells the line lacks are empty), then returns the cells named by
// settings.columns in that order, joined by the delimiter. A cell that is
// exactly "-99" becomes the missing code; a column number below 1 or above
// 333 gives an empty cell. The result holds no line end and stays valid until
// the next call with the same cells.
std::string_view ConvertRow(std::string_view line, const ExtractionSettings& settings,
                            RowCells& cells);
