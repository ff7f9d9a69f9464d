// Conversion of one data line into one line of the output table.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "control/settings.h"
#include "textio/cell_ends.h"
#include "textio/data_layout.h"
#include "textio/line_writer.h"

// Made once per run from the settings' columns, delimiter and missing code,
// and reused for every line.
class RowConverter {
 public:
  // The settings' columns lie within 1 to kCellsPerLine, as the column list
  // parser leaves them (asserted in debug builds).
  explicit RowConverter(const ExtractionSettings& settings);

  // The cells that conversion looks at are 1 to CellsNeeded() (0 to
  // kCellsPerLine): a line may be handed over without its later bytes.
  std::size_t CellsNeeded() const { return static_cast<std::size_t>(cellsNeeded_); }

  // Splits `line` at TABs into cells 1 to kCellsPerLine (cells past the last
  // are dropped; cells the line lacks are empty) and writes the cells of the
  // settings' columns in their order, joined by the delimiter and followed by
  // CR LF, as one line to `output`. A cell that is exactly "-99" becomes the
  // missing code.
  // A long output line goes to `output` cell by cell instead of being built
  // whole, so that memory stays bounded by the line itself.
  void Convert(std::string_view line, LineWriter& output);
  // The same for a line split as far as CellsNeeded() (the line reader's
  // split, textio/line_reader.h); its ends past the cells found are changed.
  void Convert(SplitLine& split, LineWriter& output);

 private:
  // What goes out for one picked cell of the split line, on the path that
  // writes cell by cell: the cell's bytes, the missing code, or nothing.
  std::string_view Cell(const SplitLine& split, int column) const;
  char* AppendPickedCells(const SplitLine& split, char* out) const;
  void WritePickedCells(const SplitLine& split, LineWriter& output) const;

  // For each output column, its cell number.
  std::vector<int> pickedCells_;
  int cellsNeeded_ = 0;  // the highest cell picked
  char delimiter_ = '\t';
  std::size_t missingCodeSize_ = 0;
  // The missing code, with room to copy it in wide steps.
  std::vector<char> missingCode_;
  // The split of a line handed over whole.
  SplitLine split_{};
  std::vector<char> builtLine_;  // the output line, reused from line to line
};
