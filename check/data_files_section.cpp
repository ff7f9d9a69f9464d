// The data files' section of the report: each data file of the period read
// once, what it is, and what a run meets in it.
#include <string>
#include <utility>
#include <vector>

#include "check/sections.h"
#include "check/typos.h"
#include "check/wording.h"
#include "platform/name_parts.h"
#include "textio/cell_ends.h"
#include "textio/data_layout.h"

namespace {

// Names of the folder that look like the data file `name`, each with what
// sets it apart: another letter case, an extension more or another one
// (Windows hides the last), or the name without "_data".
std::vector<std::pair<std::string, const char*>> DataNearMisses(
    const std::vector<std::string>& names, const std::string& name) {
  const std::string lower = Lower(name);
  const std::string stem = lower.substr(0, lower.size() - 4);                // without ".xls"
  const std::string shortName = lower.substr(0, lower.size() - 9) + ".xls";  // without "_data"
  const std::pair<std::string, const char*> kForms[] = {
      {lower, "whose letter case differs: the program reads "},
      {lower + ".txt", "with .txt after .xls, which Windows may hide: name it "},
      {stem + ".txt", "a .txt file: name it "},
      {stem + ".csv", "a .csv file: name it "},
      {lower + "x",
       "an .xlsx file, which is no text table: save it as text, tab-separated, named "},
      {shortName, "without _data: name it "},
  };
  std::vector<std::pair<std::string, const char*>> found;
  for (const std::string& other : names) {
    if (other == name) continue;
    for (const auto& form : kForms) {
      if (Lower(other) == form.first) found.emplace_back(other, form.second);
    }
  }
  return found;
}

// A folder of the working folder that holds the data file `name`, or "".
std::string FolderHolding(Check& check, const std::string& name) {
  for (const std::string& folder : check.names) {
    if (check.folder.KindOf(folder) != platform::FileKind::kDirectory) continue;
    if (check.files.Exists(folder + "/" + name)) return folder;
  }
  return "";
}

// True when the run's output is created under the name of `dataFile`.
bool OutputIsNamed(const Check& check, const std::string& dataFile) {
  return check.reading.lines[kOutputNameLine].accepted &&
         platform::NameOneFile(check.reading.settings.outputName, dataFile);
}

// No data file of the period is here, but a folder here holds the first:
// the check and the run most likely belong there. Told once, at the first
// year; nothing otherwise.
std::optional<std::string> WrongFolderNote(Check& check, const YearFile& file,
                                           const std::string& name) {
  if (&file != &check.years.front()) return std::nullopt;
  for (const YearFile& year : check.years) {
    if (year.scan || year.failure || check.files.Exists(DataFileName(year.year))) {
      return std::nullopt;
    }
  }
  std::string folder = FolderHolding(check, name);
  if (folder.empty()) return std::nullopt;
  return "The folder " + Quoted(folder) + " here holds " + name +
         ": run the check and the program in " + Quoted(folder) +
         ", where the data files are, with the control file there.";
}

// A data file of the period that failed to open or read.
void ShowUnreadYear(Check& check, const YearFile& file, const std::string& name) {
  check.report.Show("  " + name + ": cannot be read");
  check.report.Fail(file.failure->operation + " fails with " + RunWords(file.failure->number) +
                        ": a run fails there too.",
                    name);
}

// A data file of the period that is not there: how a run fails over it,
// and the names near it that may be meant.
void ShowMissingYear(Check& check, const YearFile& file, const std::string& name) {
  check.report.Show("  " + name + ": missing");
  // The run creates its output under this name, then opens it as the year's
  // data file while it holds it.
  Finding missing{Severity::kError,
                  name,
                  0,
                  OutputIsNamed(check, name)
                      ? name + " is missing, and it is the output's name: a run creates it as " +
                            "its output, then fails to open it as the data file of " +
                            std::to_string(file.year) + " with " + RunWords(kAccessDenied) + "."
                      : name + " is missing: a run fails there with " + RunWords(kFileNotFound) +
                            ", after the years before it.",
                  {},
                  ""};
  for (const auto& [other, why] : DataNearMisses(check.names, name)) {
    missing.details.push_back({false, "There is " + Quoted(other) + ", " + why + name + "."});
  }
  if (auto note = WrongFolderNote(check, file, name)) missing.details.push_back({false, *note});
  check.report.Add(std::move(missing));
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

// What the lines' own dates and hours say of a year with lines more or
// fewer than its hours: the first line out of place, or that the lines
// there are in order.
std::optional<FindingDetail> LineCountDetail(const YearFile& file) {
  const DataFileScan& scan = *file.scan;
  const HourStamps& stamps = scan.stamps;
  if (!stamps.Found() || stamps.otherYearDate() || scan.crCrLfEnds) return std::nullopt;
  const std::string by = " (by " + stamps.CellsSaid() + ")";
  if (const LineOutOfPlace& out = stamps.outOfPlace(); out.line != 0) {
    return FindingDetail{false, "Line " + std::to_string(out.line) +
                                    " is the first out of place: it holds " + out.holds +
                                    ", which a run takes for " + out.takenFor + by + "."};
  }
  if (scan.moreLines) {
    return FindingDetail{false, "Its lines hold their own hours in order" + by +
                                    " up to the year's last hour: the extra lines follow it."};
  }
  return FindingDetail{false, "Its lines hold their own hours in order" + by +
                                  ": the hours missing are the last ones, from " +
                                  HourShown({file.year, scan.lines}) + " on."};
}

// Lines more or fewer than the header and the hours of the year.
void WarnLineCount(Check& check, const YearFile& file, const std::string& name) {
  const DataFileScan& scan = *file.scan;
  const auto hours = static_cast<std::uint64_t>(HoursInYear(file.year));
  std::string what;
  if (scan.moreLines && scan.crCrLfEnds) {
    what = name + " has more lines than its header and " + std::to_string(hours) +
           " hours: its lines end in CR CR LF, and a run takes the first CR as a line end "
           "of its own, so that every other line is empty and every hour after the first "
           "is shifted. Give the file one line end (CR LF, LF or CR).";
  } else if (scan.moreLines) {
    what = name + " has more lines than its header and " + std::to_string(hours) +
           " hours: a run takes the lines in order, so every hour after an extra line is "
           "shifted and the last ones are not read. Remove the extra lines.";
  } else if (scan.lines < hours + 1) {
    what = name + " has " + Plural(hours + 1 - scan.lines, "line", "lines") +
           " fewer than its header and " + std::to_string(hours) +
           " hours: every hour after a missing line is shifted, and a run writes an empty "
           "line for each hour past the file's end and counts it as an hour.";
  } else {
    return;
  }
  Finding finding{Severity::kWarning, name, 0, std::move(what), {}, ""};
  if (auto detail = LineCountDetail(file)) finding.details.push_back(std::move(*detail));
  check.report.Add(std::move(finding));
}

// A year with as many lines as its hours, one of which holds another hour
// by its own date and time than its place.
void WarnLineOutOfPlace(Check& check, const YearFile& file, const std::string& name) {
  const DataFileScan& scan = *file.scan;
  const LineOutOfPlace& out = scan.stamps.outOfPlace();
  if (out.line == 0 || scan.moreLines || scan.stamps.otherYearDate() ||
      scan.lines < static_cast<std::uint64_t>(HoursInYear(file.year)) + 1 ||
      out.line == scan.unevenLine) {
    return;  // told with the count of lines, with the year, or with its cells
  }
  check.report.Add(
      {Severity::kWarning,
       name,
       out.line,
       "holds " + out.holds + ", which a run takes for " + out.takenFor + " (by " +
           scan.stamps.CellsSaid() +
           "): a run takes the lines in order, one for each hour from 1 January, "
           "00:00, so from this line on the data's own hours may not be the "
           "output's.",
       {},
       "give each hour of the year its line, in order, from " + HourShown({file.year, 1}) + "."});
}

// A file whose first hour line is dated in another year: a copy, most
// likely, under the next year's name.
void WarnOtherYear(Check& check, const YearFile& file, const std::string& name) {
  const HourStamps& stamps = file.scan->stamps;
  if (!stamps.otherYearDate()) return;
  const std::string year = std::to_string(file.year);
  check.report.Add({Severity::kWarning,
                    name,
                    0,
                    name + " begins with " + *stamps.otherYearDate() + ": is it a copy of " +
                        std::to_string(stamps.otherYear()) + "? A run takes its lines for the " +
                        "hours of " + year + " (by " + stamps.CellsSaid() + ").",
                    {},
                    "put the data of " + year + " under this name."});
}

// A byte-order mark before the header: in the first year a run copies it
// into the output's first name.
void WarnByteOrderMark(Check& check, const YearFile& file, const std::string& name) {
  const DataFileScan& scan = *file.scan;
  if (!scan.byteOrderMark) return;
  const bool first = &file == &check.years.front();
  std::string firstName = scan.header.empty() ? "" : NameShown(scan.header.front());
  check.report.Add(
      {Severity::kWarning,
       name,
       0,
       name + " begins with a byte-order mark (the bytes EF BB BF that an editor writes " +
           "before UTF-8) before its header: " +
           (first ? "a run copies it into the output's header, before the first name " +
                        Quoted(firstName) +
                        ", so that a program that reads the output does not find that column "
                        "by its name."
                  : std::string("a run drops a later year's header with it, but it is no part "
                                "of the data and shows only in other programs.")),
       {},
       "save the file as UTF-8 without a byte-order mark, or as ANSI."});
}

// Cells in double quotes, as a spreadsheet saves text cells when told to
// quote them: a run copies the quotes, and a "-99" in them is no missing
// mark.
void WarnQuotedCells(Check& check, const YearFile& file, const std::string& name) {
  const QuotedCell& quoted = file.scan->quoted;
  if (quoted.line == 0) return;
  std::string inner = quoted.text.substr(1);
  if (!inner.empty() && inner.size() + 1 == quoted.text.size() && inner.back() == '"') {
    inner.pop_back();
  }
  const std::string where =
      quoted.line == 1 ? "of its header" : "of line " + std::to_string(quoted.line);
  std::string what = name + " holds cells wrapped in double quotes, as a spreadsheet saves " +
                     "text when told to quote it: cell " + std::to_string(quoted.cell) + " " +
                     where + " is " + Quoted(inner) + " with the quotes. A run copies the quotes " +
                     "into the output";
  if (quoted.missingInQuotes > 0) {
    what += ", and a cell \"-99\" in quotes is no missing mark: " +
            Plural(quoted.missingInQuotes, "output cell", "output cells") + " of the period " +
            (quoted.missingInQuotes == 1 ? "reads" : "read") +
            " \"-99\" with the quotes, which a run writes as they are instead of the missing "
            "code.";
  } else {
    what += ".";
  }
  check.report.Add({Severity::kWarning,
                    name,
                    0,
                    std::move(what),
                    {},
                    "save the file again as \"Text (Tab delimited)\" without quotes around "
                    "the cells (in LibreOffice, with \"Quote all text cells\" off), or remove "
                    "the quotes."});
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

// The first line whose count of cells is not its header's.
void WarnUnevenLine(Check& check, const YearFile& file, const std::string& name) {
  const DataFileScan& scan = *file.scan;
  if (scan.unevenLine == 0) return;
  check.report.Add({Severity::kWarning,
                    name,
                    static_cast<std::uint64_t>(scan.unevenLine),
                    "has " + Plural(static_cast<std::uint64_t>(scan.unevenCells), "cell", "cells") +
                        ", its header " + std::to_string(scan.headerCells) +
                        ": the names of the columns may not fit their cells.",
                    {},
                    ""});
}

// A header that is not the first year's, from its first cell that differs.
void WarnOtherHeader(Check& check, const YearFile& file, const std::string& name) {
  const DataFileScan& scan = *file.scan;
  const DataFileScan* first = FirstScan(check);
  if (first == nullptr || &scan == first || scan.header == first->header) return;
  const std::vector<CellNote>& mine = scan.header;
  const std::vector<CellNote>& theirs = first->header;
  std::size_t cell = 0;
  while (cell < mine.size() && cell < theirs.size() && mine[cell] == theirs[cell]) ++cell;
  std::string here = cell < mine.size() ? Quoted(NameShown(mine[cell])) : "nothing";
  std::string there = cell < theirs.size() ? Quoted(NameShown(theirs[cell])) : "nothing";
  const std::string firstYear = std::to_string(check.years.front().year);
  check.report.Warn("the header of " + name + " differs from that of " + firstYear + " from cell " +
                        std::to_string(cell + 1) + " on (" + here + " there, " + there + " in " +
                        firstYear +
                        "): the output keeps the first year's names, so a column may hold another "
                        "quantity from " +
                        std::to_string(file.year) + " on. Extract such years apart.",
                    name);
}

// Output cells of the period that hold the delimiter, by the first of them.
void WarnDelimiterInCells(Check& check, const YearFile& file, const std::string& name) {
  const DelimiterInCells& found = file.scan->delimiterInCells;
  if (found.count == 0) return;
  const char delimiter = check.reading.settings.delimiter;
  const bool code = found.cell == check.reading.settings.missingCode;
  check.report.Warn(
      Plural(found.count, "output cell", "output cells") + " of the period in " + name +
          (found.count == 1 ? " holds" : " hold") + " the delimiter " + ByteName(delimiter) +
          ", the first at line " + std::to_string(found.line) + ", column " +
          std::to_string(found.column) + ": " + Quoted(found.cell) +
          (code ? ", the missing code that a cell -99 becomes" : std::string()) +
          ": the output lines cannot be split back into their cells. Choose a delimiter "
          "that no cell holds, such as \"(\", a TAB, \")\".",
      name);
}

// A byte 26 before the last byte, where a run takes the file to end.
void WarnCtrlZ(Check& check, const YearFile& file, const std::string& name) {
  const DataFileScan& scan = *file.scan;
  if (!scan.ctrlZ || *scan.ctrlZ + 1 >= scan.bytes) return;
  check.report.Warn(name + " has a byte 26 (Ctrl-Z) at byte " + std::to_string(*scan.ctrlZ + 1) +
                        " of " + std::to_string(scan.bytes) +
                        ": a run takes it as the end of the file and does not read the " +
                        std::to_string(scan.bytes - *scan.ctrlZ - 1) +
                        " bytes after it. Remove the byte.",
                    name);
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
    WarnByteOrderMark(check, file, name);
    WarnQuotedCells(check, file, name);
    WarnOtherYear(check, file, name);
    WarnLineCount(check, file, name);
    WarnLineOutOfPlace(check, file, name);
    WarnUnevenLine(check, file, name);
    WarnOtherHeader(check, file, name);
    WarnDelimiterInCells(check, file, name);
    WarnCtrlZ(check, file, name);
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
