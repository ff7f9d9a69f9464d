#include "check/check_run.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "check/column_typos.h"
#include "check/cures.h"
#include "check/data_scan.h"
#include "check/read_only_files.h"
#include "check/stopped_output.h"
#include "check/typos.h"
#include "check/wording.h"
#include "control/control_reader.h"
#include "control/control_stop.h"
#include "control/control_template.h"
#include "extract/yearly_walk.h"
#include "platform/folder.h"
#include "platform/line_encoding.h"
#include "platform/name_parts.h"
#include "platform/output_place.h"
#include "platform/standard_streams.h"
#include "summary/cell_figures.h"
#include "summary/coverage_map.h"
#include "summary/summary.h"
#include "textio/console.h"
#include "textio/data_layout.h"
#include "textio/disk_files.h"
#include "textio/io_error.h"
#include "textio/line_writer.h"
#include "textio/text.h"

namespace {

constexpr std::size_t kColumnsShown = 40;

std::string Plural(std::uint64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

const char* KindName(platform::FileKind kind) {
  switch (kind) {
    case platform::FileKind::kDirectory:
      return "a folder";
    case platform::FileKind::kFifo:
      return "a FIFO (a named pipe)";
    case platform::FileKind::kDevice:
      return "a device";
    case platform::FileKind::kSocket:
      return "a socket";
    default:
      return "no regular file";
  }
}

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

// Names of the folder that look like the control file's: its name in
// another letter case, or with more after it ("Vantrimoleks.ini.txt").
std::vector<std::string> ControlNearMisses(const std::vector<std::string>& names) {
  const std::string wanted = Lower(kControlFileName);
  std::vector<std::string> found;
  for (const std::string& other : names) {
    std::string lower = Lower(other);
    if (other != kControlFileName && lower.compare(0, wanted.size(), wanted) == 0) {
      found.push_back(other);
    }
  }
  return found;
}

// The day of the year as a date, by the calendar of DayOfYear.
std::string IsoDate(std::int32_t year, std::int32_t dayOfYear) {
  MonthAndDay date =
      DateOfDay(static_cast<std::uint32_t>(year), static_cast<std::uint32_t>(dayOfYear));
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(year), date.month, date.day);
  return text;
}

// A day of the control file as a date; its text too when that is no plain
// YYYYMMDD.
std::string DayShown(const std::string& text, std::int32_t dayOfYear) {
  std::string date = IsoDate(YearOfDay(text), dayOfYear);
  std::string plain = date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2);
  return plain == text ? date : Quoted(text) + " (read as " + date + ")";
}

struct Period {
  std::int32_t firstYear = 0;
  std::int32_t lastYear = -1;  // no year before the days are read
  std::int64_t hours = 0;
};

// What one data file of the period gave.
struct YearFile {
  std::int32_t year = 0;
  std::string name;
  platform::FileKind kind = platform::FileKind::kRegular;  // at the opening
  std::optional<DataFileScan> scan;
  std::optional<IoFailure> failure;  // of opening or reading it
};

// The state of the check, shared by its sections.
struct Check {
  ReadOnlyFiles& files;
  FolderView& folder;
  Report& report;
  std::vector<std::string> names;  // of the folder
  ControlReading reading;
  Period period;
  std::vector<YearFile> years;
  CheckOptions options;
  std::optional<PeriodFigures> figures;  // of the output cells, when the period's are known

  const DataFileScan* FirstScan() const {
    return !years.empty() && years.front().scan ? &*years.front().scan : nullptr;
  }
};

// A finding of `topic` about `file` as a whole, or about no file.
Finding Found(Severity severity, Topic topic, std::string what, std::string file = "") {
  return Finding{severity, topic, std::move(file), 0, std::move(what), {}, ""};
}

// Adds a warning of `topic` without details or cure: a run goes on.
void Warn(Check& check, Topic topic, std::string what, std::string file = "") {
  check.report.Add(Found(Severity::kWarning, topic, std::move(what), std::move(file)));
}

// Adds an error of `topic` without details or cure: a run stops or fails.
void Fail(Check& check, Topic topic, std::string what, std::string file = "") {
  check.report.Add(Found(Severity::kError, topic, std::move(what), std::move(file)));
}

// The names of the cells of a header line.
std::vector<std::string> HeaderNames(const DataFileScan* scan) {
  std::vector<std::string> names;
  if (scan == nullptr) return names;
  std::string_view header = scan->header;
  for (;;) {
    std::size_t tab = header.find('\t');
    names.emplace_back(header.substr(0, tab));
    if (tab == std::string_view::npos) break;
    header.remove_prefix(tab + 1);
  }
  return names;
}

// The first year's header, which names the columns of the output.
ColumnHeader FirstHeader(const Check& check) {
  const DataFileScan* first = check.FirstScan();
  if (first == nullptr) return {};
  return {HeaderNames(first), check.years.front().name};
}

// The cells a run writes of `year`, when the period, the columns, the
// delimiter and the missing code are all known.
std::optional<PeriodCells> PeriodCellsOf(const Check& check, std::int32_t year) {
  const ControlReading& reading = check.reading;
  if (!CalendarDayOfYear(reading.settings.firstDay) ||
      !CalendarDayOfYear(reading.settings.lastDay) || !reading.columnsExpanded ||
      !reading.lines[kDelimiterLine].accepted || !reading.lines[kMissingCodeLine].accepted) {
    return std::nullopt;
  }
  HourWindow window = PeriodWindow(reading.settings, year);
  if (window.lastHour < window.firstHour) return std::nullopt;
  return PeriodCells{static_cast<std::uint64_t>(window.firstHour),
                     static_cast<std::uint64_t>(window.lastHour),
                     reading.settings.columns,
                     reading.settings.delimiter,
                     reading.settings.missingCode,
                     year};
}

// Figures of the output cells, when the period's cells are known in its
// first and its last year.
std::optional<PeriodFigures> StartPeriodFigures(const Check& check) {
  const ExtractionSettings& settings = check.reading.settings;
  const std::int32_t firstYear = YearOfDay(settings.firstDay);
  const std::int32_t lastYear = YearOfDay(settings.lastDay);
  std::optional<PeriodCells> first = PeriodCellsOf(check, firstYear);
  std::optional<PeriodCells> last = PeriodCellsOf(check, lastYear);
  if (!first || !last || lastYear < firstYear) return std::nullopt;
  return StartFigures(settings.columns.size(), check.options.summary, {firstYear, first->firstHour},
                      {lastYear, last->lastHour});
}

// Reads each data file of the period once; the first year's first.
void ScanYears(Check& check) {
  const ControlReading& reading = check.reading;
  if (!reading.lines[kFirstDayLine].accepted || !reading.lines[kLastDayLine].accepted) return;
  const std::int32_t lastYear = YearOfDay(reading.settings.lastDay);
  check.figures = StartPeriodFigures(check);
  PeriodFigures* figures = check.figures ? &*check.figures : nullptr;
  for (std::int32_t year = YearOfDay(reading.settings.firstDay); year <= lastYear; ++year) {
    YearFile file{year, DataFileName(year), platform::FileKind::kRegular, std::nullopt,
                  std::nullopt};
    try {
      std::optional<PeriodCells> cells = PeriodCellsOf(check, year);
      DataFileScan scan =
          ScanDataFile(check.files, file.name, static_cast<std::uint64_t>(HoursInYear(year)),
                       cells ? &*cells : nullptr, cells ? figures : nullptr);
      file.kind = scan.kind;
      if (scan.kind == platform::FileKind::kRegular) file.scan = std::move(scan);
    } catch (const IoFailure& failure) {
      file.failure = failure;  // a run fails there too; the other years are still read
    }
    // A year not read breaks the runs of missing hours.
    if (figures != nullptr && !file.scan) EndGaps(*figures);
    check.years.push_back(std::move(file));
  }
  if (figures != nullptr) EndGaps(*figures);
}

// "Error in the ini-file: " + message, with the line it is about.
void ShowControlProblems(Check& check) {
  bool first = true;
  for (const ControlProblem& problem : check.reading.problems) {
    Finding stop = Found(Severity::kError, Topic::kControlFile,
                         first ? "a run stops with" : "once that is mended, a run stops with",
                         std::string(kControlFileName));
    stop.line = problem.line > 0 ? static_cast<std::uint64_t>(problem.line) : 0;
    stop.details.push_back({true, ControlStopLine(problem.message)});
    if (auto cure = CureOf(check.reading, problem, FirstHeader(check))) stop.cure = *cure;
    check.report.Add(std::move(stop));
    first = false;
    if (problem.line <= 0) continue;
    for (const ControlLineRead& line : check.reading.lines) {
      if (line.number != problem.line || !line.text.empty()) continue;
      check.report.Show(std::string("    (line ") + std::to_string(line.number) + " is empty" +
                        (line.pastTheEnd ? ": the file ends before the six control lines)"
                                         : ": the six control lines follow the === line "
                                           "without a line between)"));
    }
  }
}

// A control file in an encoding whose bytes a run does not read as meant: a
// byte-order mark before the marker of line 1, or UTF-16 (a mark of its own,
// or a byte 0, and no control block found). Nothing when it is read as it
// is.
std::optional<std::string> EncodingProblem(const ControlReading& reading) {
  std::string_view start = reading.firstBytes;
  if (start.substr(0, 6) == "\xEF\xBB\xBF===") {
    return "line 1 begins with a byte-order mark (the bytes EF BB BF that an editor writes "
           "before UTF-8) before its ===, so a run does not take it for the marker line. "
           "Save the file as ANSI, or as UTF-8 without "
           "a byte-order mark.";
  }
  bool mark = start.substr(0, 2) == "\xFF\xFE" || start.substr(0, 2) == "\xFE\xFF";
  if (!reading.blockFound && (mark || start.find('\0') != std::string_view::npos)) {
    return "the control file is written in UTF-16, two bytes to a character, which a run "
           "reads byte by byte: it finds none of its lines. Save the file as ANSI or UTF-8.";
  }
  return std::nullopt;
}

// The control file: found, read, its problems. False when nothing more can
// be checked.
bool CheckControlFile(Check& check) {
  Report& report = check.report;
  const std::string name(kControlFileName);
  platform::FileKind kind = check.folder.KindOf(name);
  if (kind == platform::FileKind::kMissing || kind == platform::FileKind::kUnknown) {
    report.Show("Control file: " + name + " is not in this folder.");
    Finding missing =
        Found(Severity::kError, Topic::kControlFile,
              "a run would write an example control file " + name + " here and stop.", name);
    for (const std::string& miss : ControlNearMisses(check.names)) {
      missing.details.push_back(
          {true, "There is " + Quoted(miss) + ": name it " + name + " (the letter case counts" +
                     (Lower(miss) == Lower(name) ? ")." : ", and no more after .ini).")});
    }
    report.Add(std::move(missing));
    return false;
  }
  if (kind == platform::FileKind::kDirectory) {
    report.Show("Control file: " + name + " is a folder.");
    Fail(check, Topic::kControlFile,
         "a run takes it for a missing control file: it tries to write the example "
         "control file " +
             name + " there and fails with \"" + FailureHeadline(kAccessDenied) +
             "\" (the failure report).",
         name);
    return false;
  }
  if (kind != platform::FileKind::kRegular) {
    report.Show("Control file: " + name + " is " + KindName(kind) + ".");
    Fail(check, Topic::kControlFile,
         std::string("a run cannot read ") + KindName(kind) + " as its control file.", name);
    return false;
  }
  check.reading = ReadControlFileThrough(check.files);
  const ControlReading& reading = check.reading;
  if (auto encoding = EncodingProblem(reading)) {
    // Its other findings follow from the encoding: only the first stop is told.
    report.Show("Control file: " + name);
    if (reading.problems.empty()) {
      Warn(check, Topic::kControlFile,
           *encoding + " A run reads the lines after a later === line instead.", name);
      return false;
    }
    Finding stop = Found(Severity::kError, Topic::kControlFile, *encoding, name);
    stop.details.push_back({true, "A run stops with"});
    stop.details.push_back({true, ControlStopLine(reading.problems.front().message)});
    report.Add(std::move(stop));
    return false;
  }
  ScanYears(check);
  if (reading.blockFound) {
    report.Show("Control file: " + name + ", control lines " +
                std::to_string(reading.lines.front().number) + " to " +
                std::to_string(reading.lines.back().number));
  } else {
    report.Show("Control file: " + name);
  }
  ShowControlProblems(check);
  if (auto warning = ShiftedLinesWarning(reading)) {
    Warn(check, Topic::kControlFile, *warning, name);
  }
  return reading.blockFound;
}

// A folder of the working folder that holds the data file `name`, or "".
std::string FolderHolding(Check& check, const std::string& name) {
  for (const std::string& folder : check.names) {
    if (check.folder.KindOf(folder) != platform::FileKind::kDirectory) continue;
    if (check.files.Exists(folder + "/" + name)) return folder;
  }
  return "";
}

// What a run that stops over its first day leaves of the output: the whole
// 256-byte blocks of the header line it has converted.
std::string FirstDayStopLeaves(const Check& check) {
  const DataFileScan* first = check.FirstScan();
  const ControlReading& reading = check.reading;
  if (first == nullptr || !reading.columnsExpanded || !reading.problems.empty()) {
    return "after it has created the output and read the first year's header line.";
  }
  std::uint64_t left = OutputLeftAtFirstDayStop(reading.settings, first->header);
  if (left == 0) {
    return "after it has created the output, which it leaves empty: its header line was "
           "less than one block of 256 bytes.";
  }
  return "after it has created the output, which it leaves with the first " + std::to_string(left) +
         " bytes of its header line, its whole blocks of 256 bytes.";
}

// A day that the reader accepts but DayOfYear refuses stops a run during
// the walk.
void CheckPeriod(Check& check) {
  const ControlReading& reading = check.reading;
  const ExtractionSettings& settings = reading.settings;
  if (!reading.lines[kFirstDayLine].accepted || !reading.lines[kLastDayLine].accepted) return;
  Period& period = check.period;
  period.firstYear = YearOfDay(settings.firstDay);
  period.lastYear = YearOfDay(settings.lastDay);
  std::optional<std::int32_t> first = CalendarDayOfYear(settings.firstDay);
  std::optional<std::int32_t> last = CalendarDayOfYear(settings.lastDay);
  for (int index : {kFirstDayLine, kLastDayLine}) {
    const std::string& day = index == kFirstDayLine ? settings.firstDay : settings.lastDay;
    if ((index == kFirstDayLine ? first : last)) continue;
    Finding stop =
        Found(Severity::kError, Topic::kPeriod,
              day + " is no date of the calendar; a run stops with", std::string(kControlFileName));
    stop.line = static_cast<std::uint64_t>(reading.lines[static_cast<std::size_t>(index)].number);
    stop.details.push_back({true, ControlStopLine(day)});
    stop.details.push_back({false, index == kFirstDayLine
                                       ? FirstDayStopLeaves(check)
                                       : "after it has extracted the years before the last."});
    stop.cure = "a day is written YYYYMMDD, and " + day + " is no day of the calendar.";
    check.report.Add(std::move(stop));
  }
  std::string years =
      period.firstYear == period.lastYear
          ? "year " + std::to_string(period.firstYear)
          : "years " + std::to_string(period.firstYear) + " to " + std::to_string(period.lastYear);
  if (!first || !last) {
    check.report.Show("Period:    " + settings.firstDay + " to " + settings.lastDay + ", " + years);
    return;
  }
  for (std::int32_t year = period.firstYear; year <= period.lastYear; ++year) {
    HourWindow window = PeriodWindow(settings, year);  // both days are dates here
    period.hours += std::max<std::int64_t>(0, std::int64_t{window.lastHour} - window.firstHour + 1);
  }
  check.report.Show("Period:    " + DayShown(settings.firstDay, *first) + " to " +
                    DayShown(settings.lastDay, *last) + ": " +
                    Plural(static_cast<std::uint64_t>(period.hours / 24), "day", "days") + ", " +
                    Plural(static_cast<std::uint64_t>(period.hours), "hour", "hours") + ", " +
                    years);
  if (period.hours == 0) {
    Warn(check, Topic::kPeriod, "the period holds no hour: a run writes only the header line.");
  }
  for (int index : {kFirstDayLine, kLastDayLine}) {
    const std::string& day = index == kFirstDayLine ? settings.firstDay : settings.lastDay;
    std::size_t odd = day.find_first_not_of("0123456789");
    if (odd == std::string::npos) continue;
    std::string date = IsoDate(YearOfDay(day), index == kFirstDayLine ? *first : *last);
    Warn(check, Topic::kPeriod,
         std::string(ControlLineRole(index)) + " " + Quoted(day) + " holds " + ByteName(day[odd]) +
             ", which a run reads past: it is read as " + date + ". Write " + date.substr(0, 4) +
             date.substr(5, 2) + date.substr(8, 2) +
             " if that is the day you mean; a day is 8 digits, YYYYMMDD.");
  }
}

void CheckColumns(Check& check) {
  const ControlReading& reading = check.reading;
  const ControlLineRead& line = reading.lines[kColumnLine];
  if (!line.accepted) return;
  const ColumnHeader header = FirstHeader(check);
  std::optional<std::string> separators =
      ColumnCharacterWarning(line.value, reading.columnText, header);
  if (!reading.columnsExpanded) {
    check.report.Show("Columns:   " + Quoted(Trim(line.value)) + ", refused");
    if (separators) Warn(check, Topic::kColumns, *separators);
    return;
  }
  const std::vector<std::int32_t>& columns = reading.settings.columns;
  const DataFileScan* first = check.FirstScan();
  const std::vector<std::string>& names = header.names;
  check.report.Show("Columns:   " + Plural(columns.size(), "output column", "output columns") +
                    (first ? ", named by the header of " + check.years.front().name
                           : std::string(", without names: no header of the first year was read")));
  for (std::size_t i = 0; i < columns.size() && i < kColumnsShown; ++i) {
    auto column = static_cast<std::size_t>(columns[i]);
    std::string number = std::to_string(column);
    std::string shown = column <= names.size() ? names[column - 1] : "(past the header)";
    std::string row = "    " + std::string(number.size() < 3 ? 3 - number.size() : 0, ' ') +
                      number + "  " + (first ? shown : "");
    if (check.figures) row = WithMissingShare(row, *check.figures, i);
    check.report.Show(row);
  }
  if (columns.size() > kColumnsShown) {
    check.report.Show("    ... and " + std::to_string(columns.size() - kColumnsShown) + " more");
  }
  if (separators) Warn(check, Topic::kColumns, *separators);
  if (auto ended = ColumnListEndWarning(line.value, reading.columnText);
      ended && !columns.empty()) {
    Warn(check, Topic::kColumns, *ended);
  }
  if (columns.empty()) {
    Warn(check, Topic::kColumns,
         "the column list " + Quoted(Trim(line.value)) +
             " gives no column: every output line is empty. Write the numbers of the "
             "columns, separated by commas.");
  }
  if (first == nullptr) return;
  std::set<std::int32_t> past;
  for (std::int32_t column : columns) {
    if (column > first->headerCells) past.insert(column);
  }
  if (past.empty()) return;
  std::string which = past.size() == 1 ? "column " + std::to_string(*past.begin()) + " lies"
                                       : "columns " + std::to_string(*past.begin()) + " to " +
                                             std::to_string(*past.rbegin()) + " lie";
  std::string give = past.size() == 1 ? ": it gives" : ": they give";
  Warn(check, Topic::kColumns,
       which + " past the " + std::to_string(first->headerCells) + " cells of the header of " +
           check.years.front().name + give +
           " empty cells in every line. The data have columns 1 to " +
           std::to_string(first->headerCells) + ".",
       check.years.front().name);
}

// The delimiter and the missing code as a run writes them, with what in
// their lines is read otherwise than most likely meant.
void CheckDelimiterAndCode(Check& check) {
  const ControlReading& reading = check.reading;
  if (reading.lines[kDelimiterLine].accepted) {
    check.report.Show("Delimiter: " + ByteName(reading.settings.delimiter));
    if (auto warning =
            DelimiterWarning(reading.lines[kDelimiterLine].value, reading.settings.delimiter)) {
      Warn(check, Topic::kDelimiter, *warning);
    }
  }
  if (reading.lines[kMissingCodeLine].accepted) {
    const std::string& code = reading.settings.missingCode;
    check.report.Show("Missing:   " + Quoted(code) + " (" + Plural(code.size(), "byte", "bytes") +
                      ") for each cell -99");
    if (auto warning = MissingCodeWarning(reading.lines[kMissingCodeLine].value, code)) {
      Warn(check, Topic::kMissingCode, *warning);
    }
    if (reading.lines[kDelimiterLine].accepted) {
      if (auto warning = CodeDelimiterWarning(code, reading.settings.delimiter)) {
        Warn(check, Topic::kMissingCode, *warning);
      }
    }
  }
}

// The data file of a year that the output name names, by the system's own
// comparison of names; 0 for none.
std::int32_t DataYearNamedBy(const std::string& name) {
  for (std::int32_t year = kFirstDataYear; year <= kLastDataYear; ++year) {
    if (platform::NameOneFile(name, DataFileName(year))) return year;
  }
  return 0;
}

// The run's own words for a failure of number `number`, in quotes.
std::string RunWords(int number) { return "\"" + FailureHeadline(number) + "\""; }

// What has the output name, as a run meets it: a device is decided before
// the run's test of a taken name, which takes NUL or CON on Windows for a
// file.
std::string OutputState(platform::FileKind kind, bool taken, bool dangling) {
  if (kind == platform::FileKind::kDevice) return "taken by a device";
  if (dangling) return "taken by a symbolic link that leads nowhere";
  if (taken && kind == platform::FileKind::kRegular) return "taken: a file has that name";
  if (kind == platform::FileKind::kMissing) return taken ? "taken: a file has that name" : "free";
  if (kind == platform::FileKind::kUnknown) {
    return taken ? "taken: a file has that name" : "a name the system refuses";
  }
  return std::string("taken by ") + KindName(kind);
}

// An existing output that the run's test refuses: what a single look at it
// shows. A run that holds it open is writing it; whole 256-byte blocks
// whose last line has no end are what a stopped run leaves, whatever
// period it had.
void ShowTakenOutput(Check& check, const std::string& name) {
  if (std::int32_t year = DataYearNamedBy(name); year != 0) {
    check.report.Show("    It is the data file of " + std::to_string(year) +
                      ": keep it, and choose another name for the output.");
    return;
  }
  platform::ExistingFileLook look = check.folder.LookAtExistingFile(name);
  if (look.heldByRun) {
    check.report.Show("    A run is writing it now: wait for it, and do not delete it.");
  } else if (look.looked && look.size > 0 && look.size % LineWriter::kBlockSize == 0 &&
             !look.endsInLineEnd) {
    check.report.Show(
        "    It looks like the incomplete output of a stopped run: whole blocks of " +
        std::to_string(LineWriter::kBlockSize) +
        " bytes, its last line without its end. Keep what you need of it, then delete it.");
  }
}

// The bytes a run writes into the output, estimated from the first year's
// header and the mean length of its lines: each output line holds the
// share of the cells that the columns pick.
std::uint64_t EstimatedOutputBytes(const Check& check) {
  const DataFileScan* first = check.FirstScan();
  if (first == nullptr || first->lines < 2 || first->headerCells <= 0) return 0;
  const double columns = static_cast<double>(check.reading.settings.columns.size());
  const double cells = first->headerCells;
  const double lineBytes = static_cast<double>(first->bytes - first->header.size()) /
                           static_cast<double>(first->lines - 1);
  const double cellBytes = std::max(0.0, lineBytes - 2 - (cells - 1)) / cells;
  const double outputLine = columns * (cellBytes + 1) + 2;
  return static_cast<std::uint64_t>(static_cast<double>(first->header.size()) +
                                    static_cast<double>(check.period.hours) * outputLine);
}

// Space can change before a run: too little of it is a warning.
void CheckFreeSpace(Check& check, const std::string& folder) {
  std::uint64_t needed = EstimatedOutputBytes(check);
  std::optional<std::uint64_t> free = check.folder.FreeBytesIn(folder);
  if (needed == 0 || !free || *free >= needed) return;
  Warn(check, Topic::kOutput,
       "the output takes about " + Plural(needed, "byte", "bytes") + ", but its folder " +
           Quoted(folder) + " has " + Plural(*free, "byte", "bytes") + " free: a run fails with " +
           RunWords(kDiskFull) +
           " once the disk is full. Make room, or name "
           "an output on another disk.");
}

// A new output in `folder`: the run's creation fails where the folder is
// missing, or this user may not write or search it. False when nothing is
// seen against it.
bool OutputFolderRefused(Check& check, const std::string& name, const std::string& folder) {
  bool readOnly = false;
  int refusal = check.folder.CreationRefusalOf(name, readOnly);
  if (refusal == 0) return false;
  platform::FileKind kind = check.folder.KindOf(folder);
  std::string why =
      kind != platform::FileKind::kDirectory ? "there is no folder " + Quoted(folder)
      : readOnly ? "its folder " + Quoted(folder) + " lies on a file system mounted read-only"
                 : "this user may not write in its folder " + Quoted(folder);
  Fail(check, Topic::kOutput,
       "a run fails when it creates the output with " + RunWords(refusal) + ", since " + why + ".");
  return true;
}

// What has the output name, and whether a run can create its output there.
void CheckOutputName(Check& check) {
  const ControlReading& reading = check.reading;
  if (!reading.lines[kOutputNameLine].accepted) return;
  const std::string& name = reading.settings.outputName;
  platform::FileKind kind = check.folder.KindOf(name);
  bool taken = check.files.Exists(name);  // the run's test: it stops with "this name is used"
  bool dangling =
      !taken && kind == platform::FileKind::kMissing && check.folder.IsDanglingLink(name);
  check.report.Show("Output:    " + Quoted(name) + ", " + OutputState(kind, taken, dangling));
  const std::string folder = platform::FolderPartOf(name);
  if (taken) {
    if (kind == platform::FileKind::kRegular) ShowTakenOutput(check, name);
  } else if (dangling) {
    Fail(check, Topic::kOutput,
         "a run fails when it creates the output with " + RunWords(kAccessDenied) +
             ", since a symbolic link that leads nowhere has its name.");
  } else if (kind == platform::FileKind::kDirectory) {
    Fail(check, Topic::kOutput,
         "a run fails when it creates the output with " + RunWords(kAccessDenied) +
             ", since a folder has its name.");
  } else if ((kind == platform::FileKind::kMissing || kind == platform::FileKind::kUnknown) &&
             !folder.empty() && OutputFolderRefused(check, name, folder)) {
    // A folder that cannot be searched hides what has the name, too.
  } else if (kind == platform::FileKind::kMissing) {
    if (!folder.empty()) CheckFreeSpace(check, folder);
  } else if (kind == platform::FileKind::kUnknown) {
    Fail(check, Topic::kOutput,
         "a run fails when it creates the output: the system refuses to look up "
         "that name (on Windows, the characters \" * ? < > |, the characters 1 to 31 "
         "and a : past the drive are forbidden in names).");
  }
  // A taken name gets the one verdict that a run stops: the warnings tell
  // what a run would create.
  if (!taken) {
    if (auto warning = OutputNameWarning(name)) Warn(check, Topic::kOutput, *warning);
  }
  if (std::string part = platform::PartTheSystemChanges(name); !part.empty()) {
    Warn(check, Topic::kOutput,
         "the output name " + name + " holds " + Quoted(part) +
             ", whose closing dot or blank Windows drops: a run names the file " +
             Quoted(platform::FinalPartOf(name)) + " in the folder " + Quoted(folder) +
             ". Write the name without it.");
  }
}

// True when the run's output is created under the name of `dataFile`.
bool OutputIsNamed(const Check& check, const std::string& dataFile) {
  return check.reading.lines[kOutputNameLine].accepted &&
         platform::NameOneFile(check.reading.settings.outputName, dataFile);
}

// No data file of the period is here, but a folder here holds the first:
// the check and the run most likely belong there. Told once, at the first
// year; nothing otherwise.
std::optional<std::string> WrongFolderNote(Check& check, const YearFile& file) {
  if (&file != &check.years.front()) return std::nullopt;
  for (const YearFile& year : check.years) {
    if (year.scan || year.failure || check.files.Exists(year.name)) return std::nullopt;
  }
  std::string folder = FolderHolding(check, file.name);
  if (folder.empty()) return std::nullopt;
  return "The folder " + Quoted(folder) + " here holds " + file.name +
         ": run the check and the program in " + Quoted(folder) +
         ", where the data files are, with the control file there.";
}

// A data file of the period that failed to open or read.
void ShowUnreadYear(Check& check, const YearFile& file) {
  check.report.Show("  " + file.name + ": cannot be read");
  Fail(check, Topic::kDataFiles,
       file.failure->operation + " fails with \"" + FailureHeadline(file.failure->number) +
           "\": a run fails there too.",
       file.name);
}

// A data file of the period that is not there: how a run fails over it,
// and the names near it that may be meant.
void ShowMissingYear(Check& check, const YearFile& file) {
  check.report.Show("  " + file.name + ": missing");
  // The run creates its output under this name, then opens it as the year's
  // data file while it holds it.
  Finding missing =
      Found(Severity::kError, Topic::kDataFiles,
            OutputIsNamed(check, file.name)
                ? file.name + " is missing, and it is the output's name: a run creates it as " +
                      "its output, then fails to open it as the data file of " +
                      std::to_string(file.year) + " with " + RunWords(kAccessDenied) + "."
                : file.name + " is missing: a run fails there with " + RunWords(kFileNotFound) +
                      ", after the years before it.",
            file.name);
  for (const auto& [other, why] : DataNearMisses(check.names, file.name)) {
    missing.details.push_back({false, "There is " + Quoted(other) + ", " + why + file.name + "."});
  }
  if (auto note = WrongFolderNote(check, file)) missing.details.push_back({false, *note});
  check.report.Add(std::move(missing));
}

// A data file of the period that is no regular file at the opening.
void ShowYearOfOtherKind(Check& check, const YearFile& file) {
  if (file.kind == platform::FileKind::kDirectory) {
    check.report.Show("  " + file.name + ": a folder");
    Fail(check, Topic::kDataFiles, file.name + " is a folder: a run fails when it opens it.",
         file.name);
    return;
  }
  check.report.Show("  " + file.name + ": " + KindName(file.kind) + ", not read");
  Warn(check, Topic::kDataFiles,
       file.name + " is " + KindName(file.kind) +
           ": the check does not read it, so that it takes nothing from it and cannot "
           "block; its lines are not checked.",
       file.name);
}

// The line that sums up a data file read: its lines, its cells, its header
// against the first year's, its last line end.
void ShowYearLine(Check& check, const YearFile& file) {
  const DataFileScan& scan = *file.scan;
  const DataFileScan* first = check.FirstScan();
  std::string line = "  " + file.name + ": " + std::to_string(scan.lines) +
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

// Lines more or fewer than the header and the hours of the year.
void WarnLineCount(Check& check, const YearFile& file) {
  const DataFileScan& scan = *file.scan;
  const auto hours = static_cast<std::uint64_t>(HoursInYear(file.year));
  std::string what;
  if (scan.moreLines && scan.crCrLfEnds) {
    what = file.name + " has more lines than its header and " + std::to_string(hours) +
           " hours: its lines end in CR CR LF, and a run takes the first CR as a line end "
           "of its own, so that every other line is empty and every hour after the first "
           "is shifted. Give the file one line end (CR LF, LF or CR).";
  } else if (scan.moreLines) {
    what = file.name + " has more lines than its header and " + std::to_string(hours) +
           " hours: a run takes the lines in order, so every hour after an extra line is "
           "shifted and the last ones are not read. Remove the extra lines.";
  } else if (scan.lines < hours + 1) {
    what = file.name + " has " + Plural(hours + 1 - scan.lines, "line", "lines") +
           " fewer than its header and " + std::to_string(hours) +
           " hours: every hour after a missing line is shifted, and a run writes an empty "
           "line for each hour past the file's end and counts it as an hour.";
  } else {
    return;
  }
  Warn(check, Topic::kDataFiles, std::move(what), file.name);
}

// The first line whose count of cells is not its header's.
void WarnUnevenLine(Check& check, const YearFile& file) {
  const DataFileScan& scan = *file.scan;
  if (scan.unevenLine == 0) return;
  Finding uneven =
      Found(Severity::kWarning, Topic::kDataFiles,
            "has " + Plural(static_cast<std::uint64_t>(scan.unevenCells), "cell", "cells") +
                ", its header " + std::to_string(scan.headerCells) +
                ": the names of the columns may not fit their cells.",
            file.name);
  uneven.line = static_cast<std::uint64_t>(scan.unevenLine);
  check.report.Add(std::move(uneven));
}

// A header that is not the first year's, from its first cell that differs.
void WarnOtherHeader(Check& check, const YearFile& file) {
  const DataFileScan& scan = *file.scan;
  const DataFileScan* first = check.FirstScan();
  if (first == nullptr || &scan == first || scan.header == first->header) return;
  std::vector<std::string> mine = HeaderNames(&scan);
  std::vector<std::string> theirs = HeaderNames(first);
  std::size_t cell = 0;
  while (cell < mine.size() && cell < theirs.size() && mine[cell] == theirs[cell]) ++cell;
  std::string here = cell < mine.size() ? Quoted(mine[cell]) : "nothing";
  std::string there = cell < theirs.size() ? Quoted(theirs[cell]) : "nothing";
  const std::string firstYear = std::to_string(check.years.front().year);
  Warn(check, Topic::kDataFiles,
       "the header of " + file.name + " differs from that of " + firstYear + " from cell " +
           std::to_string(cell + 1) + " on (" + here + " there, " + there + " in " + firstYear +
           "): the output keeps the first year's names, so a column may hold another "
           "quantity from " +
           std::to_string(file.year) + " on. Extract such years apart.",
       file.name);
}

// Output cells of the period that hold the delimiter, by the first of them.
void WarnDelimiterInCells(Check& check, const YearFile& file) {
  const DelimiterInCells& found = file.scan->delimiterInCells;
  if (found.count == 0) return;
  const char delimiter = check.reading.settings.delimiter;
  const bool code = found.cell == check.reading.settings.missingCode;
  Warn(check, Topic::kDataFiles,
       Plural(found.count, "output cell", "output cells") + " of the period in " + file.name +
           (found.count == 1 ? " holds" : " hold") + " the delimiter " + ByteName(delimiter) +
           ", the first at line " + std::to_string(found.line) + ", column " +
           std::to_string(found.column) + ": " + Quoted(found.cell) +
           (code ? ", the missing code that a cell -99 becomes" : std::string()) +
           ": the output lines cannot be split back into their cells. Choose a delimiter "
           "that no cell holds, such as \"(\", a TAB, \")\".",
       file.name);
}

// A byte 26 before the last byte, where a run takes the file to end.
void WarnCtrlZ(Check& check, const YearFile& file) {
  const DataFileScan& scan = *file.scan;
  if (!scan.ctrlZ || *scan.ctrlZ + 1 >= scan.bytes) return;
  Warn(check, Topic::kDataFiles,
       file.name + " has a byte 26 (Ctrl-Z) at byte " + std::to_string(*scan.ctrlZ + 1) + " of " +
           std::to_string(scan.bytes) +
           ": a run takes it as the end of the file and does not read the " +
           std::to_string(scan.bytes - *scan.ctrlZ - 1) + " bytes after it. Remove the byte.",
       file.name);
}

// One data file of the period: what it is, and what a run meets in it.
void ShowYear(Check& check, const YearFile& file) {
  if (file.failure) {
    ShowUnreadYear(check, file);
  } else if (file.scan) {
    ShowYearLine(check, file);
    WarnLineCount(check, file);
    WarnUnevenLine(check, file);
    WarnOtherHeader(check, file);
    WarnDelimiterInCells(check, file);
    WarnCtrlZ(check, file);
  } else if (file.kind == platform::FileKind::kMissing ||
             file.kind == platform::FileKind::kUnknown) {
    ShowMissingYear(check, file);
  } else {
    ShowYearOfOtherKind(check, file);
  }
}

// With --summary: the figures of each output column and the coverage map,
// in blocks where the console shows them.
void ShowFigures(Check& check) {
  if (!check.figures) return;
  const std::vector<std::string> names = HeaderNames(check.FirstScan());
  const std::vector<std::int32_t>& columns = check.reading.settings.columns;
  if (check.figures->hoursNoted == 0) {
    check.report.Show("Summary: no data file of the period was read, so there are no figures.");
    return;
  }
  check.report.Show("Summary of the period's output cells:");
  for (std::string& line : ColumnFigureLines(*check.figures, columns, names)) {
    check.report.Show(std::move(line));
  }
  const bool blocks = !check.options.ascii && platform::StandardOutputShowsUtf8();
  for (std::string& line : CoverageMap(*check.figures, columns, names, blocks)) {
    check.report.Show(std::move(line));
  }
}

// The last line: the verdict, by the count of errors and warnings.
void ShowSummary(Check& check) {
  Report& report = check.report;
  std::string counts = Plural(static_cast<std::uint64_t>(report.errors()), "error", "errors") +
                       ", " +
                       Plural(static_cast<std::uint64_t>(report.warnings()), "warning", "warnings");
  switch (report.Status()) {
    case kCheckClean:
      report.Show("Result: no warning. A run would extract " +
                  Plural(static_cast<std::uint64_t>(check.period.hours), "hour", "hours") +
                  " into " + Quoted(check.reading.settings.outputName) + ".");
      break;
    case kCheckWarnings:
      report.Show("Result: " + counts + ". A run would go on, but may not give what you meant.");
      break;
    default:
      report.Show("Result: " + counts + ". A run would stop or fail.");
      break;
  }
}

}  // namespace

void CheckFolder(ReadOnlyFiles& files, FolderView& folder, Report& report,
                 const CheckOptions& options) {
  Check check{files, folder, report, folder.Names(), {}, {}, {}, options, {}};
  report.Show("Vantrimoleks-check in " + Quoted(files.FolderOf(std::string(kControlFileName))));
  if (CheckControlFile(check)) {
    CheckPeriod(check);
    CheckColumns(check);
    CheckDelimiterAndCode(check);
    CheckOutputName(check);
    if (!check.years.empty()) report.Show("Data files:");
    for (const YearFile& file : check.years) ShowYear(check, file);
    if (check.options.summary) ShowFigures(check);
  }
  ShowSummary(check);
}

int RunCheck(const CheckOptions& options) {
  Report report;
  try {
    DiskFiles disk;
    ReadOnlyDiskFiles files(disk);
    DiskFolder folder;
    try {
      CheckFolder(files, folder, report, options);
    } catch (const IoFailure& failure) {
      report.Fail(failure.operation + " failed: " + FailureHeadline(failure.number) +
                  ". A run would fail there too.");
      report.Show("Result: the check could not go on. A run would stop or fail.");
    }
    // A line may join names of different origin: each in its own encoding.
    for (const std::string& line : report.lines()) WriteConsoleLine(platform::InOneEncoding(line));
    if (platform::IsAloneOnItsConsole()) {
      WriteConsoleLine("Press ENTER to close this window.");
      WaitForEnter();
    }
  } catch (...) {
    return kCheckErrors;  // the console cannot take the report
  }
  return report.Status();
}
