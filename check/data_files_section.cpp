// The data files' section of the report: each data file of the period read
// once, what it is, and what a run meets in it.
#include <string>
#include <utility>
#include <vector>

#include "check/data_file_warnings.h"
#include "check/missing_data_file.h"
#include "check/sections.h"
#include "check/wording.h"
#include "textio/cell_ends.h"
#include "textio/data_layout.h"

namespace {

// A data file of the period that failed to open or read.
void ShowUnreadYear(Check& check, const YearFile& file, const std::string& name) {
  check.report.Show("  " + name + ": cannot be read");
  check.report.Fail(file.failure->operation + " fails with " + RunWords(file.failure->number) +
                        ": a run fails there too.",
                    name);
}

// A data file of the period that is no regular file at the opening.
void ShowYearOfOtherKind(Check& check, const YearFile& file, const std::string& name) {
  if (file.kind == platform::FileKind::kDirectory) {
    check.report.Show("  " + name + ": a folder");
    check.report.Fail(name + " is a folder: a run fails when it opens it.", name);
    return;
  }
  check.report.Show("  " + name + ": " + KindName(file.kind) + ", not read");
  check.report.Warn(name + " is " + KindName(file.kind) +
                        ": the check does not read it, so that it takes nothing from it and cannot "
                        "block; its lines are not checked.",
                    name);
}

// The line that sums up a data file read: its lines, its cells, its header
// against the first year's, its last line end.
void ShowYearLine(Check& check, const YearFile& file, const std::string& name) {
  const DataFileScan& scan = *file.scan;
  const DataFileScan* first = FirstScan(check);
  std::string line = "  " + name + ": " + std::to_string(scan.lines) +
                     (scan.moreLines ? " lines and more of " : " lines of ") +
                     std::to_string(HoursInYear(file.year) + 1) + ", " +
                     Plural(static_cast<std::uint64_t>(scan.headerCells), "cell", "cells");
  if (first != nullptr && &scan != first) {
    line += scan.header == first->header
                ? ", header as in " + std::to_string(check.years.front().year)
                : ", another header";
  }
  if (scan.lastLineUnended) line += ", last line without a line end";
  check.report.Show(line);
}

// A workbook saved under a data file's name: told as such, and nothing of
// what its bytes give as lines.
void ShowWorkbookYear(Check& check, const YearFile& file, const std::string& name) {
  check.report.Show("  " + name + ": a workbook, no text table");
  const bool zip = file.scan->workbook == Workbook::kOfficeOpenXml;
  check.report.Add(
      {Severity::kWarning,
       name,
       0,
       name + " is a workbook of a spreadsheet, no text table: it begins with the bytes " +
           (zip ? std::string("50 4B 03 04 (PK) of a ZIP archive, as an Office Open XML "
                              "workbook (.xlsx) does")
                : std::string("D0 CF 11 E0 A1 B1 1A E1 of the old binary workbook (.xls, "
                              "\"Composite Document File V2 Document\")")) +
           ". A run reads its bytes as lines of text and writes what they give.",
       {},
       "open it in the spreadsheet and save it as \"Text (Tab delimited)\" under the name " + name +
           "."});
}

// One data file of the period: what it is, and what a run meets in it.
void ShowYear(Check& check, const YearFile& file) {
  const std::string name = DataFileName(file.year);
  if (file.held) {
    // A holder that shares no reading keeps the check out too.
    check.report.Show("  " + name + ": held by another program");
    check.report.Add(HeldFileFinding(name));
    if (!file.scan) return;
  }
  if (file.failure) {
    ShowUnreadYear(check, file, name);
  } else if (file.scan && file.scan->workbook != Workbook::kNone) {
    ShowWorkbookYear(check, file, name);
  } else if (file.scan) {
    if (!file.held) ShowYearLine(check, file, name);
    WarnOfDataFile(check, file, name);
  } else if (file.kind == platform::FileKind::kMissing ||
             file.kind == platform::FileKind::kUnknown) {
    ShowMissingYear(check, file, name);
  } else {
    ShowYearOfOtherKind(check, file, name);
  }
}

}  // namespace

void ScanYears(Check& check) {
  const ControlReading& reading = check.reading;
  if (!reading.lines[kFirstDayLine].accepted || !reading.lines[kLastDayLine].accepted) return;
  const std::int32_t lastYear = YearOfDay(reading.settings.lastDay);
  check.figures = StartPeriodFigures(check);
  PeriodFigures* figures = check.figures ? &*check.figures : nullptr;
  const std::int32_t firstYear = YearOfDay(reading.settings.firstDay);
  for (std::int32_t year = firstYear; year <= lastYear; ++year) {
    YearFile file{year, platform::FileKind::kRegular, std::nullopt, std::nullopt, false};
    file.held = check.files.IsHeldByAnotherProgram(DataFileName(year));
    try {
      const std::optional<HourWindow> window = OutputWindow(check, year);
      const YearCells cells{reading.settings, year, window.value_or(HourWindow{})};
      // The first year's header is kept as far as a run keeps it.
      ScanAsks asks{year, year == firstYear && reading.columnsExpanded,
                    reading.columnsExpanded ? LastCellPicked(reading.settings.columns) : 0};
      DataFileScan scan = ScanDataFile(check.files, DataFileName(year),
                                       static_cast<std::uint64_t>(HoursInYear(year)),
                                       window ? &cells : nullptr, window ? figures : nullptr, asks);
      file.kind = scan.kind;
      if (scan.kind == platform::FileKind::kRegular) file.scan = std::move(scan);
    } catch (const IoFailure& failure) {
      file.failure = failure;  // a run fails there too; the other years are still read
    }
    check.years.push_back(std::move(file));
  }
}

void CheckDataFiles(Check& check) {
  if (!check.years.empty()) check.report.Heading(Topic::kDataFiles, "Data files:");
  for (const YearFile& file : check.years) ShowYear(check, file);
}
