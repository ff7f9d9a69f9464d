// One read of a data file to its end, with the program's line reader, for
// what the check shows of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "textio/files.h"

// Cells of a line as the converter splits it, up to kCellsPerLine + 1 (more
// cells than a line can have).
std::int32_t CellsOf(std::string_view line);

// The part of `line` that the converter can pick from: its first
// kCellsPerLine cells.
std::string_view PickableCells(std::string_view line);

struct DataFileScan {
  std::uint64_t lines = 0;  // as the program counts them, the header line too
  std::uint64_t bytes = 0;  // of the whole file
  std::string header;       // its pickable cells
  std::int32_t headerCells = 0;
  // The first of the first hour lines whose cells differ from the header's
  // in number (its line number, from 1 for the header), and its cells.
  std::uint64_t unevenLine = 0;
  std::int32_t unevenCells = 0;
  bool lastLineUnended = false;        // its last line has no line end
  std::optional<std::uint64_t> ctrlZ;  // offset of the first byte 26
};

// Hour lines after the header whose cells are held against the header's.
inline constexpr int kFirstLinesCompared = 24;

// Reads the existing regular file `name` of `files` once, to its end. A
// failed read raises the IoFailure the program's reader raises.
DataFileScan ScanDataFile(FileSystem& files, const std::string& name);
