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

constexpr std::size_t kMaxValueLength = 999;
constexpr std::size_t kMaxOutputNameLength = 255;

// Reads lines up to the marker line "===..."; stops when the file ends first
// or the marker is its last line.
void FindControlBlock(LineReader& file) {
  for (;;) {
    bool marker = file.ReadLine().substr(0, 3) == "===";
    if (file.AtEnd() || marker) break;
  }
  if (file.AtEnd()) StopWithControlFileError("no === line in the ini-file");
}

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// A day of the period: 8 bytes within [earliest, kLatestDay], whose year part
// is four decimal digits (a byte 0 would end its number early).
std::string ReadDay(LineReader& file, std::string_view earliest) {
  std::string_view line = file.ReadLine();
  std::string_view day = Trim(ControlValue(line));
  if (day.size() != 8 || CompareText(day, earliest) < 0 || CompareText(day, kLatestDay) > 0 ||
      !std::all_of(day.begin(), day.begin() + 4, IsDecimalDigit)) {
    StopWithControlFileError(std::string(line));
  }
  return std::string(day);
}

std::string ReadColumnText(LineReader& file) {
  std::string_view line = file.ReadLine();
  std::string kept;
  for (char c : ControlValue(line)) {
    if ((c >= '0' && c <= '9') || c == ',' || c == '-') kept += c;
  }
  if (kept.empty()) StopWithControlFileError(std::string(line));
  return kept;
}

char ReadDelimiter(LineReader& file) {
  std::string_view line = file.ReadLine();
  std::string_view framed = Trim(ControlValue(line));
  if (framed.size() != 3) StopWithControlFileError(std::string(line));
  return framed[1];
}

std::string ReadMissingCode(LineReader& file) {
  std::string_view line = file.ReadLine();
  std::string_view framed = Trim(ControlValue(line));
  if (framed.size() < 2) StopWithControlFileError(std::string(line));
  return std::string(framed.substr(1, framed.size() - 2));
}

// Longer names than the system opens are refused rather than shortened, so
// the name tested for existence is always the name created.
std::string ReadOutputName(LineReader& file) {
  std::string_view line = file.ReadLine();
  std::string_view name = Trim(ControlValue(line));
  if (name.empty() || name.size() > kMaxOutputNameLength) {
    StopWithControlFileError(std::string(line));
  }
  return std::string(name);
}

}  // namespace

std::string_view ControlValue(std::string_view line) {
  std::size_t colon = line.find(':');
  if (colon != std::string_view::npos) line.remove_prefix(colon + 1);
  return line.substr(0, kMaxValueLength);
}

std::optional<ExtractionSettings> ReadControlFile(FileSystem& files) {
  const std::string controlName(kControlFileName);
  if (!files.Exists(controlName)) {
    WriteControlFileTemplate(files);
    return std::nullopt;
  }

  ExtractionSettings settings;
  LineReader file(files);
  file.Open(controlName);
  FindControlBlock(file);
  settings.firstDay = ReadDay(file, kEarliestDay);
  settings.lastDay = ReadDay(file, settings.firstDay);
  std::string columnText = ReadColumnText(file);
  settings.delimiter = ReadDelimiter(file);
  settings.missingCode = ReadMissingCode(file);
  settings.outputName = ReadOutputName(file);
  if (files.Exists(settings.outputName)) {
    StopWithControlFileError("this name is used, change name or delete the old file!");
  }
  file.Close();

  settings.columns = ParseColumnList(columnText);
  return settings;
}
