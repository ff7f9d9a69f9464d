/*
 * Keeps the control file as a document of bytes with an optional new value for each of the six
 * control lines on top. An edit is turned into bytes, checked for a refusal and compared with what
 * the file already says, and Take then stores it, drops it or leaves all as it was. After each
 * edit taken, the bytes to be saved are read again by the program's own reader, and the getters
 * answer from that reading. The reading of the unedited file stays as the yardstick until Saved
 * replaces it.
 */
#include "form/form_model.h"

#include <algorithm>
#include <cstdio>

#include "check/typos.h"
#include "control/control_template.h"
#include "extract/yearly_walk.h"
#include "form/column_form.h"
#include "form/served_files.h"
#include "textio/data_layout.h"
#include "textio/text.h"

namespace {

// The bytes are served from memory under the control file's name, so the reader takes them as it
// would the file in the folder.
ControlReading ReadingOf(const std::string& bytes) {
  ServedFiles files(std::string(kControlFileName), bytes);
  return ReadControlFileThrough(files);
}

// Zeros fill up the month and the day: {2009, 3, 1} gives "20090301", the form the control line
// holds.
std::string DayText(Day day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", day.year, day.month, day.day);
  return text;
}

// A delimiter or a missing code within a frame that the check takes for
// one: a frame whose end is a letter, a digit or a hyphen ("abc", "NA",
// "-999", "999") is most likely part of the value, and a byte alone is none.
bool IsFramed(std::string_view value) {
  return value.size() >= 2 && FrameOf(value) != FrameState::kLost;
}

}  // namespace

// The names stand in the order of the control lines. `index` is not checked and must lie from 0 to
// kControlLineCount - 1.
const char* FieldName(int index) {
  static const char* const kNames[kControlLineCount] = {"First day", "Last day",     "Columns",
                                                        "Delimiter", "Missing code", "Output file"};
  return kNames[index];
}

FormModel::FormModel(std::optional<std::string> file, AnsiCodec ansi)
    : ansi_(ansi),
      newFile_(!file),
      document_(file ? std::move(*file) : ExampleControlFileBytes()),
      fileReading_(ReadingOf(document_.WithValues({}))),
      reading_(fileReading_) {}

// Bytes are compared, not values, so a file that Save mends is dirty before any edit, while an
// edit taken back to the file's own value leaves it clean.
bool FormModel::Dirty() const { return newFile_ || SavedBytes() != document_.original(); }

bool FormModel::Refuses() const {
  return std::any_of(refusals_.begin(), refusals_.end(),
                     [](const std::string& refusal) { return !refusal.empty(); });
}

bool FormModel::Shown(int index) const {
  const ControlLineRead& line = reading_.lines[static_cast<std::size_t>(index)];
  // A value of the file longer than a run reads would show only its first part, so it counts as
  // not shown; an edited value has passed its setter's refusal instead.
  bool whole = Edited(index) || document_.WholeValue(index).size() <= kMaxControlValueLength;
  bool framed = (index != kDelimiterLine && index != kMissingCodeLine) || IsFramed(line.value);
  return line.accepted && whole && framed;
}

std::optional<Day> FormModel::DayOf(int index) const {
  const std::string& text = reading_.lines[static_cast<std::size_t>(index)].value;
  // A last day before the first is shown, with the check's finding.
  bool whole = Edited(index) || document_.WholeValue(index).size() <= kMaxControlValueLength;
  // Length and digits are tested first, so the comparisons as text follow the order of the days
  // and stoi below meets digits only. 20090231 passes up to the calendar, which refuses it.
  if (!whole || text.size() != 8 || !std::all_of(text.begin(), text.end(), IsDecimalDigit) ||
      CompareText(text, kEarliestDay) < 0 || CompareText(text, kLatestDay) > 0 ||
      !CalendarDayOfYear(text)) {
    return std::nullopt;
  }
  return Day{std::stoi(text.substr(0, 4)), std::stoi(text.substr(4, 2)),
             std::stoi(text.substr(6, 2))};
}

std::optional<std::vector<std::int32_t>> FormModel::Columns() const {
  if (!Shown(kColumnLine) || !reading_.columnsExpanded) return std::nullopt;
  return reading_.settings.columns;
}

std::optional<char> FormModel::Delimiter() const {
  if (!Shown(kDelimiterLine)) return std::nullopt;
  return reading_.settings.delimiter;
}

std::optional<std::string> FormModel::MissingCode() const {
  if (!Shown(kMissingCodeLine)) return std::nullopt;
  return TextOfBytes(reading_.settings.missingCode, ansi_);
}

std::optional<std::string> FormModel::OutputName() const {
  if (!Shown(kOutputNameLine)) return std::nullopt;
  return TextOfBytes(reading_.settings.outputName, ansi_);
}

std::string FormModel::ValueText(int index) const {
  return ShownBytes(reading_.lines[static_cast<std::size_t>(index)].value, ansi_);
}

// The refusal is stored even when empty, which clears that of the edit before. A refused edit
// returns before the value changes: after "first.txt", a refused "a?b.txt" leaves "first.txt" in
// place.
void FormModel::Take(int index, std::string value, std::string refusal, bool sameAsFile) {
  auto i = static_cast<std::size_t>(index);
  refusals_[i] = std::move(refusal);
  if (!refusals_[i].empty()) return;
  if (sameAsFile) {
    // Without a value of its own the line returns to the file's spelling: [?] edited to NA and
    // back to ? is [?] again, not (?).
    values_[i].reset();
  } else {
    values_[i].emplace(std::move(value));
  }
  Reread();
}

void FormModel::Reread() { reading_ = ReadingOf(SavedBytes()); }

void FormModel::SetDay(int index, Day day) {
  std::string text = DayText(day);
  bool same = fileReading_.lines[static_cast<std::size_t>(index)].value == text;
  Take(index, text, DayRefusal(day.year, day.month, day.day), same);
}

void FormModel::SetColumnText(std::string_view typed) {
  std::string bytes = ValueBytes(typed, ansi_);
  // The reader leaves the blank after the colon in the column value, hence the Trim. This and the
  // refusal must be worked out before `bytes` is moved from.
  bool same = Trim(fileReading_.lines[kColumnLine].value) == bytes;
  std::string refusal = ColumnTextRefusal(bytes);
  Take(kColumnLine, std::move(bytes), std::move(refusal), same);
}

void FormModel::SetColumns(const std::vector<std::int32_t>& columns) {
  std::string text = ShortestColumnText(columns);
  std::string refusal;
  if (columns.empty()) {
    refusal = "tick at least one column.";
  } else if (text.size() > kLongestWrittenValue) {
    // The length of the text counts, not the number of columns: 1, 3, 5, 7, 9 repeated a hundred
    // times takes 1498 characters and is refused.
    refusal = "the shortest form of this list is " + std::to_string(text.size()) +
              " characters long, and a run reads " + std::to_string(kLongestWrittenValue) +
              " at most after the colon and its blank.";
  }
  // The expanded lists are compared, order included, so a file's "1,2,3,4" stays as written when
  // columns 1 to 4 are picked, though the shortest form is "1-4".
  bool same = fileReading_.columnsExpanded && fileReading_.settings.columns == columns;
  Take(kColumnLine, std::move(text), std::move(refusal), same);
}

void FormModel::SetDelimiter(std::string_view character) {
  std::string bytes = ValueBytes(character, ansi_);
  std::string refusal = DelimiterRefusal(bytes);
  // The size is tested before bytes[0] is read, as the input may be empty or longer than one byte.
  bool same = fileReading_.lines[kDelimiterLine].accepted && bytes.size() == 1 &&
              fileReading_.settings.delimiter == bytes[0];
  Take(kDelimiterLine, FramedCode(bytes), std::move(refusal), same);
}

void FormModel::SetMissingCode(std::string_view typed) {
  std::string bytes = ValueBytes(typed, ansi_);
  std::string refusal = MissingCodeRefusal(bytes);
  // The code is compared without its frame, so ? typed over a file's [?] is no edit.
  bool same =
      fileReading_.lines[kMissingCodeLine].accepted && fileReading_.settings.missingCode == bytes;
  Take(kMissingCodeLine, FramedCode(bytes), std::move(refusal), same);
}

void FormModel::SetOutputName(std::string_view typed) {
  std::string bytes = ValueBytes(typed, ansi_);
  std::string refusal = OutputNameRefusal(bytes);
  bool same =
      fileReading_.lines[kOutputNameLine].accepted && fileReading_.settings.outputName == bytes;
  Take(kOutputNameLine, bytes, std::move(refusal), same);
}

std::string FormModel::SavedBytes() const { return document_.WithValues(values_); }

std::vector<std::string> FormModel::Notes() const {
  std::vector<std::string> notes;
  const std::string name(kControlFileName);
  if (newFile_) {
    notes.push_back("There is no " + name +
                    " in this folder yet: the fields show the example control file, which Save "
                    "creates.");
  }
  const Mendings& mended = mendings();
  if (mended.fromUtf16) {
    notes.push_back(name +
                    " is written in UTF-16, which a run cannot read: Save writes the whole file "
                    "as UTF-8, which changes the bytes of every line, also of the values that "
                    "you do not change; their characters stay as they are.");
  }
  if (mended.byteOrderMark) {
    notes.push_back("Line 1 of " + name +
                    " begins with a byte-order mark, which hides its === from a run: Save "
                    "leaves the mark out.");
  }
  // The note on the marker already tells of the six lines, so the count of added lines is given
  // only where the marker was there.
  if (mended.markerAdded) {
    notes.push_back(name +
                    " has no line that begins with ===: Save adds the example's marker line and "
                    "the six control lines at its end, with the example's labels.");
  } else if (mended.linesAdded > 0) {
    notes.push_back(name + " ends before its six control lines: Save adds the " +
                    std::to_string(mended.linesAdded) +
                    " missing at its end, with the example's "
                    "labels.");
  }
  for (int index = 0; index < kControlLineCount; ++index) {
    const std::string& refusal = Refusal(index);
    if (!refusal.empty())
      notes.push_back(std::string(FieldName(index)) + ": not taken, " + refusal);
  }
  return notes;
}

void FormModel::Saved() {
  // The new document is built from the old one and the edits, so the values may be cleared only
  // afterwards. Refusals are not cleared here: a refused edit keeps its note after saving.
  document_ = ControlDocument(SavedBytes());
  newFile_ = false;
  values_ = {};
  fileReading_ = ReadingOf(document_.WithValues({}));
  reading_ = fileReading_;
}
