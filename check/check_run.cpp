#include "check/check_run.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/console.h"
#include "app/console_dialogue.h"
#include "check/data_scan.h"
#include "check/read_only_files.h"
#include "check/typos.h"
#include "check/wording.h"
#include "control/control_reader.h"
#include "control/control_template.h"
#include "extract/yearly_walk.h"
#include "platform/folder.h"
#include "platform/name_parts.h"
#include "platform/output_place.h"
#include "platform/standard_streams.h"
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

// Names of the folder that differ from `name` in letter case only.
std::vector<std::string> OtherCases(const std::vector<std::string>& names,
                                    const std::string& name) {
  std::vector<std::string> found;
  for (const std::string& other : names) {
    if (other != name && Lower(other) == Lower(name)) found.push_back(other);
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
  std::uint32_t month = 1;
  auto day = static_cast<std::uint32_t>(dayOfYear);
  while (month < 12 && day > MonthLength(static_cast<std::uint32_t>(year), month)) {
    day -= MonthLength(static_cast<std::uint32_t>(year), month++);
  }
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(year), month, day);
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
  bool known = false;  // both days are calendar dates
  std::int32_t firstYear = 0;
  std::int32_t lastYear = -1;  // no year before the days are read
  std::int64_t hours = 0;
};

// What one data file of the period gave.
struct YearFile {
  std::int32_t year = 0;
  std::string name;
  std::optional<DataFileScan> scan;
  std::optional<IoFailure> failure;  // of opening or reading it
};

// The state of the check, shared by its sections.
struct Check {
  FileSystem& files;
  Report& report;
  std::vector<std::string> names;  // of the folder
  ControlReading reading;
  Period period;
  std::vector<YearFile> years;

  const DataFileScan* FirstScan() const {
    return !years.empty() && years.front().scan ? &*years.front().scan : nullptr;
  }
};

// "Error in the ini-file: " + message, with the line it is about.
void ShowControlProblems(Check& check) {
  bool first = true;
  for (const ControlProblem& problem : check.reading.problems) {
    std::string where = problem.line > 0 ? "line " + std::to_string(problem.line) + ": " : "";
    check.report.Fail(where +
                      (first ? "a run stops with" : "once that is mended, a run stops with"));
    check.report.Show("    Error in the ini-file: " + problem.message);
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

// The control file: found, read, its problems. False when nothing more can
// be checked.
bool CheckControlFile(Check& check) {
  Report& report = check.report;
  const std::string name(kControlFileName);
  platform::FileKind kind = platform::KindOf(name);
  if (kind == platform::FileKind::kMissing || kind == platform::FileKind::kUnknown) {
    report.Show("Control file: " + name + " is not in this folder.");
    report.Fail("a run would write an example control file " + name + " here and stop.");
    for (const std::string& miss : ControlNearMisses(check.names)) {
      report.Show("    There is " + Quoted(miss) + ": name it " + name +
                  " (the letter case counts" +
                  (Lower(miss) == Lower(name) ? ")." : ", and no more after .ini)."));
    }
    return false;
  }
  if (kind != platform::FileKind::kRegular) {
    report.Show("Control file: " + name + " is " + KindName(kind) + ".");
    report.Fail(std::string("a run cannot read ") + KindName(kind) + " as its control file.");
    return false;
  }
  check.reading = ReadControlFileThrough(check.files);
  const ControlReading& reading = check.reading;
  if (reading.blockFound) {
    report.Show("Control file: " + name + ", control lines " +
                std::to_string(reading.lines.front().number) + " to " +
                std::to_string(reading.lines.back().number));
  } else {
    report.Show("Control file: " + name);
  }
  ShowControlProblems(check);
  if (auto warning = ShiftedLinesWarning(reading)) report.Warn(*warning);
  return reading.blockFound;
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
    check.report.Fail("line " +
                      std::to_string(reading.lines[static_cast<std::size_t>(index)].number) + ": " +
                      day + " is no date of the calendar; a run stops with");
    check.report.Show("    Error in the ini-file: " + day);
    check.report.Show(index == kFirstDayLine
                          ? "    after it has created the output with its header line."
                          : "    after it has extracted the years before the last.");
  }
  std::string years =
      period.firstYear == period.lastYear
          ? "year " + std::to_string(period.firstYear)
          : "years " + std::to_string(period.firstYear) + " to " + std::to_string(period.lastYear);
  if (!first || !last) {
    check.report.Show("Period:    " + settings.firstDay + " to " + settings.lastDay + ", " + years);
    return;
  }
  period.known = true;
  for (std::int32_t year = period.firstYear; year <= period.lastYear; ++year) {
    HourWindow window = WholeYearWindow(year);
    if (year == period.firstYear) window.firstHour = *first * 24 - 23;
    if (year == period.lastYear) window.lastHour = *last * 24;
    period.hours += std::max<std::int64_t>(0, std::int64_t{window.lastHour} - window.firstHour + 1);
  }
  check.report.Show("Period:    " + DayShown(settings.firstDay, *first) + " to " +
                    DayShown(settings.lastDay, *last) + ": " +
                    Plural(static_cast<std::uint64_t>(period.hours / 24), "day", "days") + ", " +
                    Plural(static_cast<std::uint64_t>(period.hours), "hour", "hours") + ", " +
                    years);
  if (period.hours == 0)
    check.report.Warn("the period holds no hour: a run writes only the header line.");
}

// Reads each data file of the period once; the first year's first.
void ScanYears(Check& check) {
  if (!check.reading.lines[kFirstDayLine].accepted || !check.reading.lines[kLastDayLine].accepted) {
    return;
  }
  for (std::int32_t year = check.period.firstYear; year <= check.period.lastYear; ++year) {
    YearFile file{year, DataFileName(year), std::nullopt, std::nullopt};
    if (platform::KindOf(file.name) == platform::FileKind::kRegular) {
      try {
        file.scan = ScanDataFile(check.files, file.name);
      } catch (const IoFailure& failure) {
        file.failure = failure;  // a run fails there too; the other years are still read
      }
    }
    check.years.push_back(std::move(file));
  }
}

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

void CheckColumns(Check& check) {
  const ControlReading& reading = check.reading;
  const ControlLineRead& line = reading.lines[kColumnLine];
  if (!line.accepted) return;
  std::optional<std::string> separators = ColumnSeparatorWarning(ControlValue(line.text));
  if (!reading.columnsExpanded) {
    if (separators) check.report.Warn(*separators);
    return;
  }
  const std::vector<std::int32_t>& columns = reading.settings.columns;
  const DataFileScan* first = check.FirstScan();
  std::vector<std::string> names = HeaderNames(first);
  check.report.Show("Columns:   " + Plural(columns.size(), "output column", "output columns") +
                    (first ? ", named by the header of " + check.years.front().name
                           : std::string(", without names: no header of the first year was read")));
  for (std::size_t i = 0; i < columns.size() && i < kColumnsShown; ++i) {
    auto column = static_cast<std::size_t>(columns[i]);
    std::string number = std::to_string(column);
    std::string shown = column <= names.size() ? names[column - 1] : "(past the header)";
    check.report.Show("    " + std::string(number.size() < 3 ? 3 - number.size() : 0, ' ') +
                      number + "  " + (first ? shown : ""));
  }
  if (columns.size() > kColumnsShown) {
    check.report.Show("    ... and " + std::to_string(columns.size() - kColumnsShown) + " more");
  }
  if (separators) check.report.Warn(*separators);
  if (auto ended = ColumnListEndWarning(ControlValue(line.text)); ended && !columns.empty()) {
    check.report.Warn(*ended);
  }
  if (columns.empty()) {
    check.report.Warn("the column list " + Quoted(Trim(ControlValue(line.text))) +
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
  check.report.Warn(which + " past the " + std::to_string(first->headerCells) +
                    " cells of the header of " + check.years.front().name + give +
                    " empty cells in every line. The data have columns 1 to " +
                    std::to_string(first->headerCells) + ".");
}

void CheckDelimiterAndCode(Check& check) {
  const ControlReading& reading = check.reading;
  if (reading.lines[kDelimiterLine].accepted) {
    check.report.Show("Delimiter: " + ByteName(reading.settings.delimiter));
    std::string_view framed = Trim(ControlValue(reading.lines[kDelimiterLine].text));
    if (auto warning = DelimiterWarning(framed)) check.report.Warn(*warning);
  }
  if (reading.lines[kMissingCodeLine].accepted) {
    const std::string& code = reading.settings.missingCode;
    check.report.Show("Missing:   " + Quoted(code) + " (" + Plural(code.size(), "byte", "bytes") +
                      ") for each cell -99");
    std::string_view framed = Trim(ControlValue(reading.lines[kMissingCodeLine].text));
    if (auto warning = MissingCodeWarning(framed)) check.report.Warn(*warning);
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
std::string RunWords(int number) {
  return "\"" + ErrorKind(number) + " : " + ErrorMessage(number) + "\"";
}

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
  platform::ExistingFileLook look = platform::LookAtExistingFile(name);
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
  std::optional<std::uint64_t> free = platform::FreeBytesIn(folder);
  if (needed == 0 || !free || *free >= needed) return;
  check.report.Warn("the output takes about " + Plural(needed, "byte", "bytes") +
                    ", but its folder " + Quoted(folder) + " has " +
                    Plural(*free, "byte", "bytes") + " free: a run fails with " +
                    RunWords(kDiskFull) +
                    " once the disk is full. Make room, or name "
                    "an output on another disk.");
}

// A new output in `folder`: the run's creation fails where the folder is
// missing, or this user may not write or search it. False when nothing is
// seen against it.
bool OutputFolderRefused(Check& check, const std::string& name, const std::string& folder) {
  bool readOnly = false;
  int refusal = platform::CreationRefusalOf(name, readOnly);
  if (refusal == 0) return false;
  platform::FileKind kind = platform::KindOf(folder);
  std::string why =
      kind != platform::FileKind::kDirectory ? "there is no folder " + Quoted(folder)
      : readOnly ? "its folder " + Quoted(folder) + " lies on a file system mounted read-only"
                 : "this user may not write in its folder " + Quoted(folder);
  check.report.Fail("a run fails when it creates the output with " + RunWords(refusal) +
                    ", since " + why + ".");
  return true;
}

void CheckOutputName(Check& check) {
  const ControlReading& reading = check.reading;
  if (!reading.lines[kOutputNameLine].accepted) return;
  const std::string& name = reading.settings.outputName;
  platform::FileKind kind = platform::KindOf(name);
  bool taken = check.files.Exists(name);  // the run's test: it stops with "this name is used"
  bool dangling = !taken && kind == platform::FileKind::kMissing && platform::IsDanglingLink(name);
  check.report.Show("Output:    " + Quoted(name) + ", " + OutputState(kind, taken, dangling));
  const std::string folder = platform::FolderPartOf(name);
  if (taken) {
    if (kind == platform::FileKind::kRegular) ShowTakenOutput(check, name);
  } else if (dangling) {
    check.report.Fail("a run fails when it creates the output with " + RunWords(kAccessDenied) +
                      ", since a symbolic link that leads nowhere has its name.");
  } else if (kind == platform::FileKind::kDirectory) {
    check.report.Fail("a run fails when it creates the output with " + RunWords(kAccessDenied) +
                      ", since a folder has its name.");
  } else if ((kind == platform::FileKind::kMissing || kind == platform::FileKind::kUnknown) &&
             !folder.empty() && OutputFolderRefused(check, name, folder)) {
    // A folder that cannot be searched hides what has the name, too.
  } else if (kind == platform::FileKind::kMissing) {
    if (!folder.empty()) CheckFreeSpace(check, folder);
  } else if (kind == platform::FileKind::kUnknown) {
    check.report.Fail(
        "a run fails when it creates the output: the system refuses to look up "
        "that name (on Windows, the characters \" * ? < > |, the characters 1 to 31 "
        "and a : past the drive are forbidden in names).");
  }
  // A taken name gets the one verdict that a run stops: the warnings tell
  // what a run would create.
  if (!taken) {
    if (auto warning = OutputNameWarning(name)) check.report.Warn(*warning);
  }
  if (std::string part = platform::PartTheSystemChanges(name); !part.empty()) {
    check.report.Warn("the output name " + name + " holds " + Quoted(part) +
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

void ShowYear(Check& check, const YearFile& file) {
  Report& report = check.report;
  const std::string expected = std::to_string(HoursInYear(file.year) + 1);
  if (file.failure) {
    report.Show("  " + file.name + ": cannot be read");
    report.Fail(file.failure->operation + " fails with \"" + ErrorKind(file.failure->number) +
                " : " + ErrorMessage(file.failure->number) + "\": a run fails there too.");
    return;
  }
  if (!file.scan) {
    platform::FileKind kind = platform::KindOf(file.name);
    if (kind == platform::FileKind::kMissing || kind == platform::FileKind::kUnknown) {
      report.Show("  " + file.name + ": missing");
      if (OutputIsNamed(check, file.name)) {
        // The run creates its output under this name, then opens it as the
        // year's data file while it holds it.
        report.Fail(file.name + " is missing, and it is the output's name: a run creates it as " +
                    "its output, then fails to open it as the data file of " +
                    std::to_string(file.year) + " with " + RunWords(kAccessDenied) + ".");
      } else {
        report.Fail(file.name + " is missing: a run fails there with " + RunWords(kFileNotFound) +
                    ", after the years before it.");
      }
      for (const std::string& other : OtherCases(check.names, file.name)) {
        report.Show("    There is " + Quoted(other) +
                    ", whose letter case differs: the program reads " + file.name + ".");
      }
    } else if (kind == platform::FileKind::kDirectory) {
      report.Show("  " + file.name + ": a folder");
      report.Fail(file.name + " is a folder: a run fails when it opens it.");
    } else {
      report.Show("  " + file.name + ": " + KindName(kind) + ", not read");
      report.Warn(file.name + " is " + KindName(kind) +
                  ": the check does not read it, so that it takes nothing from it and cannot "
                  "block; its lines are not checked.");
    }
    return;
  }
  const DataFileScan& scan = *file.scan;
  const DataFileScan* first = check.FirstScan();
  std::string line = "  " + file.name + ": " + std::to_string(scan.lines) + " lines of " +
                     expected + ", " + std::to_string(scan.headerCells) + " cells";
  if (first != nullptr && &scan != first) {
    line += scan.header == first->header
                ? ", header as in " + std::to_string(check.years.front().year)
                : ", another header";
  }
  if (scan.lastLineUnended) line += ", last line without a line end";
  report.Show(line);
  const auto hours = static_cast<std::uint64_t>(HoursInYear(file.year));
  if (scan.lines > hours + 1) {
    report.Warn(file.name + " has " + Plural(scan.lines - hours - 1, "line", "lines") +
                " more than its header and " + std::to_string(hours) +
                " hours: a run takes the lines in order, so every hour after an extra line is "
                "shifted and the last ones are not read. Remove the extra lines.");
  } else if (scan.lines < hours + 1) {
    report.Warn(file.name + " has " + Plural(hours + 1 - scan.lines, "line", "lines") +
                " fewer than its header and " + std::to_string(hours) +
                " hours: every hour after a missing line is shifted, and a run writes an empty "
                "line for each hour past the file's end and counts it as an hour.");
  }
  if (scan.unevenLine != 0) {
    report.Warn("line " + std::to_string(scan.unevenLine) + " of " + file.name + " has " +
                std::to_string(scan.unevenCells) + " cells, its header " +
                std::to_string(scan.headerCells) +
                ": the names of the columns may not fit their cells.");
  }
  if (first != nullptr && &scan != first && scan.header != first->header) {
    std::vector<std::string> mine = HeaderNames(&scan);
    std::vector<std::string> theirs = HeaderNames(first);
    std::size_t cell = 0;
    while (cell < mine.size() && cell < theirs.size() && mine[cell] == theirs[cell]) ++cell;
    std::string here = cell < mine.size() ? Quoted(mine[cell]) : "nothing";
    std::string there = cell < theirs.size() ? Quoted(theirs[cell]) : "nothing";
    report.Warn("the header of " + file.name + " differs from that of " +
                std::to_string(check.years.front().year) + " from cell " +
                std::to_string(cell + 1) + " on (" + here + " there, " + there + " in " +
                std::to_string(check.years.front().year) +
                "): the output keeps the first year's names, so a column may hold another "
                "quantity from " +
                std::to_string(file.year) + " on. Extract such years apart.");
  }
  if (scan.ctrlZ && *scan.ctrlZ + 1 < scan.bytes) {
    report.Warn(file.name + " has a byte 26 (Ctrl-Z) at byte " + std::to_string(*scan.ctrlZ + 1) +
                " of " + std::to_string(scan.bytes) +
                ": a run takes it as the end of the file and does not read the " +
                std::to_string(scan.bytes - *scan.ctrlZ - 1) + " bytes after it. Remove the byte.");
  }
}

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

void CheckFolder(FileSystem& files, Report& report) {
  Check check{files, report, platform::WorkingFolderNames(), {}, {}, {}};
  report.Show("Vantrimoleks-check in " + Quoted(files.FolderOf(std::string(kControlFileName))));
  if (CheckControlFile(check)) {
    CheckPeriod(check);
    ScanYears(check);
    CheckColumns(check);
    CheckDelimiterAndCode(check);
    CheckOutputName(check);
    if (!check.years.empty()) report.Show("Data files:");
    for (const YearFile& file : check.years) ShowYear(check, file);
  }
  ShowSummary(check);
}

int RunCheck() {
  Report report;
  try {
    DiskFiles disk;
    ReadOnlyFiles files(disk);
    try {
      CheckFolder(files, report);
    } catch (const IoFailure& failure) {
      report.Fail(failure.operation + " failed: " + ErrorKind(failure.number) + " : " +
                  ErrorMessage(failure.number) + ". A run would fail there too.");
      report.Show("Result: the check could not go on. A run would stop or fail.");
    }
    for (const std::string& line : report.lines()) WriteConsoleLine(line);
    if (platform::IsAloneOnItsConsole()) {
      WriteConsoleLine("Press ENTER to close this window.");
      WaitForEnter();
    }
  } catch (...) {
    return kCheckErrors;  // the console cannot take the report
  }
  return report.Status();
}
