// One read of a data file, with the program's line reader, for what the
// check shows of it: as far as a run could read it, and no further.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check/read_only_files.h"
#include "control/settings.h"
#include "extract/yearly_walk.h"
#include "platform/folder.h"
#include "summary/cell_figures.h"

// Cells of a line as the converter splits it, up to kCellsPerLine + 1 (more
// cells than a line can have).
std::int32_t CellsOf(std::string_view line);

// The part of `line` that the converter can pick from: its first
// kCellsPerLine cells.
std::string_view PickableCells(std::string_view line);

// The cells a run writes of a year's hour lines: those of the columns of
// `settings` in the hours of `window`, with its delimiter between them and
// its missing code for a cell "-99". A cell that holds the delimiter cannot
// be told from two.
struct YearCells {
  const ExtractionSettings& settings;
  std::int32_t year = 0;  // of the data file
  HourWindow window;      // not empty
};

// The output cells of the period that hold the delimiter, and the first.
struct DelimiterInCells {
  std::uint64_t count = 0;
  std::uint64_t line = 0;  // of the first, from 1 for the header
  std::int32_t column = 0;
  std::string cell;  // as it is written
};

struct DataFileScan {
  // What the name denoted when it was opened; only a regular file is read.
  platform::FileKind kind = platform::FileKind::kRegular;
  // Lines read as the program counts them, the header too: at most the
  // header and the year's hours.
  std::uint64_t lines = 0;
  bool moreLines = false;        // a byte follows the year's last hour line
  std::uint64_t bytes = 0;       // the file's size when it was opened
  std::string header;            // its pickable cells
  std::int32_t headerCells = 0;  // all of them, past the pickable ones too
  // The first hour line whose cells differ from the header's in number (its
  // line number, from 1 for the header), and its cells.
  std::uint64_t unevenLine = 0;
  std::int32_t unevenCells = 0;
  bool lastLineUnended = false;        // the last line read has no line end
  std::optional<std::uint64_t> ctrlZ;  // offset of the byte 26 the reader stopped at
  bool crCrLfEnds = false;             // its first block holds CR CR LF
  DelimiterInCells delimiterInCells;   // of the period's cells asked for
};

// Reads the data file `name` of `files` with `hours` hour lines: opened to
// inspect it, so that its kind is what the name is at the opening; anything
// but a regular file (a missing name, a folder, a FIFO, a device) gives that
// kind and is not read. A regular file is read as far as its header, its
// hours and one byte more go, and never past its size at the opening. A
// failed open of a file, or a failed read, raises the IoFailure the
// program's reader raises. The file opened is read by the program's line
// reader (LineReader::Open of an open file). With `cells`, the output cells
// of its hours that hold the delimiter are counted (none where it is a TAB,
// which ends a cell), and with `figures` too each output cell of the period
// is noted there, the hours past the file's end as absent.
DataFileScan ScanDataFile(ReadOnlyFiles& files, const std::string& name, std::uint64_t hours,
                          const YearCells* cells = nullptr, PeriodFigures* figures = nullptr);
