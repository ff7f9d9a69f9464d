// The state of the check that its sections share (sections.h): what it was
// handed, and what the control file and the data files of the period gave.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check/column_typos.h"
#include "check/data_scan.h"
#include "check/options.h"
#include "check/read_only_files.h"
#include "check/report.h"
#include "control/control_reader.h"
#include "extract/yearly_walk.h"
#include "platform/folder.h"
#include "summary/cell_figures.h"
#include "textio/folder_view.h"
#include "textio/io_error.h"

// What the data file of one year of the period gave; its name is
// DataFileName(year).
struct YearFile {
  std::int32_t year = 0;
  platform::FileKind kind = platform::FileKind::kRegular;  // at the opening
  std::optional<DataFileScan> scan;
  std::optional<IoFailure> failure;  // of opening or reading it
};

struct Check {
  ReadOnlyFiles& files;
  FolderView& folder;
  Report& report;
  CheckOptions options;
  std::vector<std::string> names;  // of the folder
  ControlReading reading;
  std::int64_t periodHours = 0;          // once both days are dates
  std::vector<YearFile> years;           // of the period, in order
  std::optional<PeriodFigures> figures;  // of the output cells, when the period's are known
};

// The scan of the first year's data file, when it was read.
const DataFileScan* FirstScan(const Check& check);

// The names of the cells of a header line; none without a scan.
std::vector<std::string> HeaderNames(const DataFileScan* scan);

// The first year's header, which names the columns of the output.
ColumnHeader FirstHeader(const Check& check);

// The hours of `year` whose cells a run writes, when the period, the
// columns, the delimiter and the missing code are all known and the year
// holds an hour of the period.
std::optional<HourWindow> OutputWindow(const Check& check, std::int32_t year);
