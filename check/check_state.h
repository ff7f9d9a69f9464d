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
  bool held = false;                 // by another program, so that a run's open fails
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
  bool controlHeld = false;              // the control file, by another program: a run's open fails
  // Lines before the one a run takes for the marker that look like one
  // (check/typos.h: NearMarkerOf), the first few.
  std::vector<ControlLineRead> nearMarkers;
  // The output that a run stops over holds this job's complete extract.
  bool jobDone = false;
};

// The scan of the first year's data file, when it was read as a text table
// (not a workbook).
const DataFileScan* FirstScan(const Check& check);

// The names of the cells of a scan's header as the report shows them (a
// name cut in the scan ends in "..."); none without a scan.
std::vector<std::string> HeaderNames(const DataFileScan* scan);

// The name of a header's cell as the report shows it.
std::string NameShown(const CellNote& cell);

// The first year's header, which names the columns of the output.
ColumnHeader FirstHeader(const Check& check);

// The hours of the period of `settings`, whose first and last day are
// dates of the calendar.
std::int64_t PeriodHours(const ExtractionSettings& settings);

// The hours of `year` whose cells a run writes, when the period, the
// columns, the delimiter and the missing code are all known and the year
// holds an hour of the period.
std::optional<HourWindow> OutputWindow(const Check& check, std::int32_t year);
