#include "control/control_reader.h"

#include <algorithm>
#include <string>

#include "control/column_list.h"
#include "control/control_stop.h"
#include "control/control_template.h"
#include "textio/data_layout.h"
#include "textio/line_reader.h"
#include "textio/text.h"

namespace {

constexpr std::string_view kOutputNameTaken =
    "this name is used, change name or delete the old file!";

// How far a reading goes: to the first problem, as a run does, or through
// every line.
enum class Reading { kToTheFirstProblem, kThrough };

// The control file line by line, counting its lines. Only a reading through
// asks whether a line lies past the end, so that a run reads as it always did.
struct CountedLines {
  LineReader& file;
  Reading how;
  const PassedOverLine& passedOver;
  std::int32_t count = 0;

  ControlLineRead Next() {
    ControlLineRead line;
    if (how == Reading::kThrough) line.pastTheEnd = file.AtEnd();
    line.text = std::string(file.ReadLine());
    line.number = ++count;
    return line;
  }
};

// Reads lines up to the marker line "===..."; false when the file ends
// first or the marker is its last line.
bool FindControlBlock(CountedLines& lines, std::string& firstBytes) {
  for (;;) {
    std::string_view line = lines.file.ReadLine();
    if (lines.count == 0) firstBytes = std::string(line.substr(0, kFirstBytesKept));
    bool marker = IsMarkerLine(line);
    ++lines.count;
    const bool atEnd = lines.file.AtEnd();
    if ((atEnd || !marker) && lines.passedOver) lines.passedOver(lines.count, line);
    if (atEnd || marker) break;
  }
  return !lines.file.AtEnd();
}

// A day of the period: 8 bytes within [earliest, kLatestDay], whose year part
// is four decimal digits (a byte 0 would end its number early).
bool ReadDay(std::string_view value, std::string_view earliest, std::string& day) {
  if (value.size() != 8 || CompareText(value, earliest) < 0 || CompareText(value, kLatestDay) > 0 ||
      !std::all_of(value.begin(), value.begin() + 4, IsDecimalDigit)) {
    return false;
  }
  day = std::string(value);
  return true;
}

bool ReadDelimiter(std::string_view framed, char& delimiter) {
  if (framed.size() != 3) return false;
  delimiter = framed[1];
  return true;
}

bool ReadMissingCode(std::string_view framed, std::string& code) {
  if (framed.size() < 2) return false;
  code = std::string(framed.substr(1, framed.size() - 2));
  return true;
}

// Longer names than the system opens are refused rather than shortened, so
// the name tested for existence is always the name created.
bool ReadOutputName(std::string_view value, std::string& name) {
  if (value.empty() || value.size() > kMaxOutputNameLength) return false;
  name = std::string(value);
  return true;
}

// Takes the value of control line `index` of `reading`, checks it and keeps
// it; false when it fails.
bool AcceptLine(ControlReading& reading, int index) {
  ExtractionSettings& settings = reading.settings;
  ControlLineRead& line = reading.lines[static_cast<std::size_t>(index)];
  std::string_view value = ControlValue(line.text);
  line.value = std::string(index == kColumnLine ? value : Trim(value));
  const std::string& text = line.value;
  switch (index) {
    case kFirstDayLine:
      return ReadDay(text, kEarliestDay, settings.firstDay);
    case kLastDayLine:
      return ReadDay(text, reading.lines[kFirstDayLine].accepted ? settings.firstDay : kEarliestDay,
                     settings.lastDay);
    case kColumnLine:
      return ReadColumnText(text, reading.columnText);
    case kDelimiterLine:
      return ReadDelimiter(text, settings.delimiter);
    case kMissingCodeLine:
      return ReadMissingCode(text, settings.missingCode);
    default:
      return ReadOutputName(text, settings.outputName);
  }
}

// The lines of the control file and their checks, in the order of a run;
// with kToTheFirstProblem nothing more is read after a problem.
ControlReading ReadControlLines(FileSystem& files, Reading how,
                                const PassedOverLine& passedOver = {}) {
  ControlReading reading;
  LineReader file(files);
  file.Open(std::string(kControlFileName));
  CountedLines lines{file, how, passedOver};
  reading.blockFound = FindControlBlock(lines, reading.firstBytes);
  if (!reading.blockFound) {
    reading.problems.push_back({"no === line in the ini-file", 0, -1, {}});
    return reading;
  }
  auto stopHere = [&] { return how == Reading::kToTheFirstProblem && !reading.problems.empty(); };
  for (int index = 0; index < kControlLineCount; ++index) {
    ControlLineRead& line = reading.lines[static_cast<std::size_t>(index)];
    line = lines.Next();
    line.accepted = AcceptLine(reading, index);
    if (!line.accepted) reading.problems.push_back({line.text, line.number, index, {}});
    if (stopHere()) return reading;
  }
  const ControlLineRead& output = reading.lines[kOutputNameLine];
  if (output.accepted && files.Exists(reading.settings.outputName)) {
    reading.problems.push_back({std::string(kOutputNameTaken), output.number, kOutputNameLine, {}});
    if (stopHere()) return reading;
  }
  if (how == Reading::kThrough) reading.lineAfter = lines.Next();
  file.Close();

  if (reading.lines[kColumnLine].accepted) {
    const char* problem = ExpandColumnList(reading.columnText, reading.settings.columns);
    reading.columnsExpanded = problem == nullptr;
    if (problem != nullptr)
      reading.problems.push_back({problem, reading.lines[kColumnLine].number, kColumnLine, {}});
  }
  return reading;
}

// Gives the stop over a taken output name its note when another program
// holds that file, most likely a run still at work, whose output is not to
// be deleted. Looked at once the control file is closed: on Windows this
// run's own handle of it, where the output is named as the control file,
// would count as another's.
void NoteHeldOutput(FileSystem& files, ControlReading& reading) {
  for (ControlProblem& problem : reading.problems) {
    if (problem.index == kOutputNameLine && problem.message == kOutputNameTaken &&
        files.IsHeldByAnotherProgram(reading.settings.outputName)) {
      problem.note = std::string(kOutputHeldNote);
    }
  }
}

}  // namespace

bool ReadColumnText(std::string_view value, std::string& kept) {
  for (char c : value) {
    if (IsColumnTextByte(c)) kept += c;
  }
  return !kept.empty();
}

std::string_view ControlValue(std::string_view line) {
  std::size_t colon = line.find(':');
  if (colon != std::string_view::npos) line.remove_prefix(colon + 1);
  return line.substr(0, kMaxControlValueLength);
}

std::optional<ExtractionSettings> ReadControlFile(FileSystem& files) {
  const std::string controlName(kControlFileName);
  if (!files.Exists(controlName)) {
    WriteControlFileTemplate(files);
    return std::nullopt;
  }
  ControlReading reading = ReadControlLines(files, Reading::kToTheFirstProblem);
  NoteHeldOutput(files, reading);
  if (!reading.problems.empty()) {
    ControlProblem& first = reading.problems.front();
    StopWithControlFileError(std::move(first.message), std::move(first.note));
  }
  return std::move(reading.settings);
}

ControlReading ReadControlFileThrough(FileSystem& files, const PassedOverLine& passedOver) {
  ControlReading reading = ReadControlLines(files, Reading::kThrough, passedOver);
  NoteHeldOutput(files, reading);
  return reading;
}
