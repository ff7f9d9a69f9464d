// The control file's section of the report: what has its name, how it is
// read, and every problem a run stops with.
#include <string>
#include <string_view>
#include <vector>

#include "check/cures.h"
#include "check/sections.h"
#include "check/typos.h"
#include "check/wording.h"
#include "control/control_template.h"
#include "textio/shown_text.h"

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

// A control file in UTF-16, whose bytes a run does not read as meant (a mark
// of its own, or a byte 0, and no control block found). Nothing when it is
// read as it is; a byte-order mark of UTF-8 before a first line's === is
// told as a line that looks like the marker.
std::optional<std::string> EncodingProblem(const ControlReading& reading) {
  std::string_view start = reading.firstBytes;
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
               StopLineDetails(problem.message),
               CureOf(check.reading, problem, FirstHeader(check)).value_or("")};
  if (!problem.note.empty()) stop.details.push_back({true, problem.note});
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

// At most this many lines that look like the marker are told.
constexpr std::size_t kNearMarkersTold = 3;

// The warning of a line before the one a run takes for the marker that
// looks like the marker: how it differs, and which lines a run reads
// instead.
Finding NearMarkerWarning(const Check& check, const ControlLineRead& line) {
  const ControlReading& reading = check.reading;
  const std::string reads =
      reading.blockFound
          ? "it takes line " + std::to_string(reading.lines.front().number - 1) +
                " for the marker line and reads lines " +
                std::to_string(reading.lines.front().number) + " to " +
                std::to_string(reading.lines.back().number) + " as the six control lines"
          : "it finds no marker line and stops";
  const NearMarker kind = NearMarkerOf(line.text);
  if (kind == NearMarker::kByteOrderMark) {
    return {Severity::kWarning,
            std::string(kControlFileName),
            static_cast<std::uint64_t>(line.number),
            "begins with a byte-order mark (the bytes EF BB BF that an editor writes before "
            "UTF-8) before its ===, so a run does not take it for the marker line: " +
                reads + ".",
            {},
            "save the file as ANSI, or as UTF-8 without a byte-order mark."};
  }
  const char* how = kind == NearMarker::kBlanksBefore    ? "blanks stand before its ==="
                    : kind == NearMarker::kBlanksBetween ? "blanks stand between its ="
                                                         : "it begins with two = only";
  const std::string whole = Outside(line.text);
  const std::string shown = CutToColumns(whole, 40);
  return {Severity::kWarning,
          std::string(kControlFileName),
          static_cast<std::uint64_t>(line.number),
          "\"" + shown + (shown.size() < whole.size() ? "..." : "") + "\"" +
              " looks like the marker line, but " + how +
              ", and a run takes only a line whose first three bytes are ===: " + reads + ".",
          {},
          "write === at the start of line " + std::to_string(line.number) + "."};
}

// The stop over a taken output name where the job is done: the output
// holds this job's extract.
Finding DoneStop(const Check& check, const ControlProblem& problem) {
  const std::string& output = check.reading.settings.outputName;
  Finding done{
      Severity::kDone,
      std::string(kControlFileName),
      static_cast<std::uint64_t>(problem.line),
      "the job is done: " + Quoted(output) + " holds its complete extract, the header and " +
          Plural(static_cast<std::uint64_t>(PeriodHours(check.reading.settings)), "hour", "hours") +
          ", so a run stops with",
      StopLineDetails(problem.message),
      ""};
  done.details.push_back({false, "To extract again, delete it or choose another name."});
  return done;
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
  check.controlHeld = check.files.IsHeldByAnotherProgram(name);
  try {
    check.reading = ReadControlFileThrough(check.files, [&](std::int32_t number,
                                                            std::string_view line) {
      if (check.nearMarkers.size() < kNearMarkersTold && NearMarkerOf(line) != NearMarker::kNone) {
        check.nearMarkers.push_back({number, std::string(line.substr(0, 64)), false, false, {}});
      }
    });
  } catch (const IoFailure&) {
    if (!check.controlHeld) throw;
    // A holder that shares no reading keeps the check out too.
    ShowHeading(report, ", held by another program");
    report.Add(HeldFileFinding(name));
    return false;
  }
  const ControlReading& reading = check.reading;
  auto encoding = EncodingProblem(reading);
  if (!encoding) return true;
  // Its other findings follow from the encoding: only the first stop is told.
  ShowHeading(report);
  if (check.controlHeld) report.Add(HeldFileFinding(name));
  if (reading.problems.empty()) {
    report.Warn(*encoding + " A run reads the lines after a later === line instead.", name);
    return false;
  }
  Finding stop{Severity::kError, name, 0, *encoding, {}, ""};
  stop.details.push_back({true, "A run stops with"});
  for (FindingDetail& line : StopLineDetails(reading.problems.front().message)) {
    stop.details.push_back(std::move(line));
  }
  report.Add(std::move(stop));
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
  if (check.controlHeld) check.report.Add(HeldFileFinding(name));
  for (const ControlLineRead& near : check.nearMarkers) {
    check.report.Add(NearMarkerWarning(check, near));
  }
  bool first = true;
  for (const ControlProblem& problem : reading.problems) {
    Finding stop = check.jobDone ? DoneStop(check, problem) : ControlStop(check, problem, first);
    // The lines read are not those meant: each says what a run reads it as,
    // and the cure is the marker's.
    if (!check.nearMarkers.empty()) {
      stop.cure.clear();
      if (problem.index >= 0) {
        stop.what = "read as " + std::string(ControlLineRole(problem.index)) + ", " + stop.what;
      }
    }
    check.report.Add(std::move(stop));
    first = false;
  }
  if (auto warning = ShiftedLinesWarning(reading)) check.report.Warn(*warning, name);
  return reading.blockFound;
}
