// The control file's section of the report: what has its name, how it is
// read, and every problem a run stops with.
#include <string>
#include <string_view>
#include <vector>

#include "check/cures.h"
#include "check/sections.h"
#include "check/typos.h"
#include "check/wording.h"
#include "control/control_stop.h"
#include "control/control_template.h"

namespace {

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

// A control file in an encoding whose bytes a run does not read as meant: a
// byte-order mark before the marker of line 1, or UTF-16 (a mark of its own,
// or a byte 0, and no control block found). Nothing when it is read as it
// is.
std::optional<std::string> EncodingProblem(const ControlReading& reading) {
  std::string_view start = reading.firstBytes;
  if (start.substr(0, 3) == "\xEF\xBB\xBF" && IsMarkerLine(start.substr(3))) {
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

// The error of `problem`: "Error in the ini-file: " + its message as a run
// shows it, where the line it is about is empty why it is, and the cure
// for its value, the column list held against the first year's header.
Finding ControlStop(const Check& check, const ControlProblem& problem, bool first) {
  Finding stop{Severity::kError,
               std::string(kControlFileName),
               problem.line > 0 ? static_cast<std::uint64_t>(problem.line) : 0,
               first ? "a run stops with" : "once that is mended, a run stops with",
               {{true, ControlStopLine(problem.message)}},
               CureOf(check.reading, problem, FirstHeader(check)).value_or("")};
  if (problem.index < 0) return stop;
  const ControlLineRead& line = check.reading.lines[static_cast<std::size_t>(problem.index)];
  if (line.text.empty()) {
    stop.details.push_back(
        {true, "(line " + std::to_string(line.number) + " is empty" +
                   (line.pastTheEnd ? ": the file ends before the six control lines)"
                                    : ": the six control lines follow the === line "
                                      "without a line between)")});
  }
  return stop;
}

// The section's heading line: the control file's name, then `more`.
void ShowHeading(Report& report, const std::string& more = "") {
  report.Heading(Topic::kControlFile, "Control file: " + std::string(kControlFileName) + more);
}

}  // namespace

bool FindControlFile(Check& check) {
  Report& report = check.report;
  const std::string name(kControlFileName);
  platform::FileKind kind = check.folder.KindOf(name);
  if (kind == platform::FileKind::kMissing || kind == platform::FileKind::kUnknown) {
    ShowHeading(report, " is not in this folder.");
    Finding missing{Severity::kError,
                    name,
                    0,
                    "a run would write an example control file " + name + " here and stop.",
                    {},
                    ""};
    for (const std::string& miss : ControlNearMisses(check.names)) {
      missing.details.push_back(
          {true, "There is " + Quoted(miss) + ": name it " + name + " (the letter case counts" +
                     (Lower(miss) == Lower(name) ? ")." : ", and no more after .ini).")});
    }
    report.Add(std::move(missing));
    return false;
  }
  if (kind == platform::FileKind::kDirectory) {
    ShowHeading(report, " is a folder.");
    report.Fail(
        "a run takes it for a missing control file: it tries to write the example control file " +
            name + " there and fails with " + RunWords(kAccessDenied) + " (the failure report).",
        name);
    return false;
  }
  if (kind != platform::FileKind::kRegular) {
    ShowHeading(report, std::string(" is ") + KindName(kind) + ".");
    report.Fail(std::string("a run cannot read ") + KindName(kind) + " as its control file.", name);
    return false;
  }
  check.reading = ReadControlFileThrough(check.files);
  const ControlReading& reading = check.reading;
  auto encoding = EncodingProblem(reading);
  if (!encoding) return true;
  // Its other findings follow from the encoding: only the first stop is told.
  ShowHeading(report);
  if (reading.problems.empty()) {
    report.Warn(*encoding + " A run reads the lines after a later === line instead.", name);
    return false;
  }
  report.Add(
      {Severity::kError,
       name,
       0,
       *encoding,
       {{true, "A run stops with"}, {true, ControlStopLine(reading.problems.front().message)}},
       ""});
  return false;
}

bool CheckControlFile(Check& check) {
  const ControlReading& reading = check.reading;
  const std::string name(kControlFileName);
  if (reading.blockFound) {
    ShowHeading(check.report, ", control lines " + std::to_string(reading.lines.front().number) +
                                  " to " + std::to_string(reading.lines.back().number));
  } else {
    ShowHeading(check.report);
  }
  bool first = true;
  for (const ControlProblem& problem : reading.problems) {
    check.report.Add(ControlStop(check, problem, first));
    first = false;
  }
  if (auto warning = ShiftedLinesWarning(reading)) check.report.Warn(*warning, name);
  return reading.blockFound;
}
