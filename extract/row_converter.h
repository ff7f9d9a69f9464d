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
  std::vector<std::string_view> picked;              // the output's cells, in order
};

// Sets RowCells::wanted for the columns of `settings`.
RowCells PrepareRowCells(const ExtractionSettings& settings);

// Splits `line` at TABs into cells 1 to 333 (cells past the 333rd are
// dropped; cells the line lacks are empty), then writes into `output` the
// cells named by settings.columns in that order, joined by the delimiter. A
// cell that is exactly "-99" becomes the missing code; a column number below
// 1 or above 333 gives an empty cell. `output` holds no line end.
void ConvertRow(std::string_view line, const ExtractionSettings& settings, RowCells& cells,
                std::string& output);
