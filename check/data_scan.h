// One read of a data file, with the program's line reader, for what the
// check shows of it: as far as a run could read it, and no further.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check/hour_stamps.h"
#include "check/line_cells.h"
#include "check/read_only_files.h"
#include "control/settings.h"
#include "extract/yearly_walk.h"
#include "platform/folder.h"
#include "summary/cell_figures.h"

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

// Bytes of a header's name that a scan keeps; a longer one is cut.
inline constexpr std::size_t kHeaderNameKept = 255;

// What a file's first bytes show it to be, where a spreadsheet saved a
// workbook under a data file's name.
enum class Workbook {
  kNone,
  kOfficeOpenXml,  // a ZIP archive (PK 3 4): .xlsx, and .ods alike
  kCompound,       // D0 CF 11 E0 A1 B1 1A E1: the old binary .xls
};

// A cell wrapped in double quotes, as a spreadsheet writes text when told
// to quote it: the first such in the header or the first hour line.
struct QuotedCell {
  std::uint64_t line = 0;  // from 1 for the header; 0 for none
  std::size_t cell = 0;    // from 1
  std::string text;        // its first bytes
  // Output cells of the period that read "-99" with the quotes, so that a
  // run does not take them for the missing mark.
  std::uint64_t missingInQuotes = 0;
};

struct DataFileScan {
  // What the name denoted when it was opened; only a regular file is read.
  platform::FileKind kind = platform::FileKind::kRegular;
  // Lines read as the program counts them, the header too: at most the
  // header and the year's hours.
  std::uint64_t lines = 0;
  bool moreLines = false;   // a byte follows the year's last hour line
  std::uint64_t bytes = 0;  // the file's size when it was opened
  Workbook workbook = Workbook::kNone;
  bool byteOrderMark = false;  // EF BB BF before the header
  // The pickable cells of the header, noted with the digests that tell
  // them apart; a byte-order mark is not part of the first.
  std::vector<CellNote> header;
  std::uint64_t headerBytes = 0;  // the header line's length
  // Where the scan was asked to keep it: the header's part that a run
  // keeps of it, for a conversion as a run's.
  std::string headerKept;
  std::int32_t headerCells = 0;  // all of them, past the pickable ones too
  // The first hour line whose cells differ from the header's in number (its
  // line number, from 1 for the header), and its cells.
  std::uint64_t unevenLine = 0;
  std::int32_t unevenCells = 0;
  bool lastLineUnended = false;        // the last line read has no line end
  std::optional<std::uint64_t> ctrlZ;  // offset of the byte 26 the reader stopped at
  bool crCrLfEnds = false;             // its first block holds CR CR LF
  DelimiterInCells delimiterInCells;   // of the period's cells asked for
  QuotedCell quoted;
  HourStamps stamps{0};  // the data's own dates and hours, where asked
};

// What a scan is asked for beyond what every scan gives.
struct ScanAsks {
  // The year of the file, for its lines' own dates and hours; 0 for none.
  std::int32_t year = 0;
  // Keep the header's first `keptCells` cells in headerKept, as a run keeps
  // them (the first year's, with the cells its columns need).
  bool keepHeader = false;
  std::size_t keptCells = 0;
};

// Reads the data file `name` of `files` with `hours` hour lines: opened to
// inspect it, so that its kind is what the name is at the opening; anything
// but a regular file (a missing name, a folder, a FIFO, a device) gives that
// kind and is not read. A regular file is read as far as its header, its
// hours and one byte more go, and never past its size at the opening. A
// failed open of a file, or a failed read, raises the IoFailure the
// program's reader raises. The file opened is read by the program's line
// reader (LineReader::Open of an open file). With `cells`, the output cells
// of its hours that hold the delimiter are counted (where it is a TAB, which
// ends a cell, only the missing code can hold it), and with `figures` too
// each output cell of the period is noted there, the hours past the file's
// end as absent. Of each line the reader keeps what a run keeps (the cells
// of the columns in the period, the first year's header as `asks` tells,
// nothing of other lines); the cells' count, the header's names and the
// first cells of each line are noted as the reader passes them
// (line_cells.h). A workbook is read no further than its first line.
DataFileScan ScanDataFile(ReadOnlyFiles& files, const std::string& name, std::uint64_t hours,
                          const YearCells* cells = nullptr, PeriodFigures* figures = nullptr,
                          const ScanAsks& asks = {});
