// Reading and checking the control file.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control/settings.h"
#include "textio/files.h"
#include "textio/text.h"

// The longest output name a run takes, in bytes; a longer one is refused
// rather than shortened.
inline constexpr std::size_t kMaxOutputNameLength = 255;

// The most bytes of a control line's value that a run reads.
inline constexpr std::size_t kMaxControlValueLength = 999;

// The value of a control line: the text after its first colon, or the whole
// line when it has none; at most kMaxControlValueLength bytes.
std::string_view ControlValue(std::string_view line);

// Reads "Vantrimoleks.ini" of `files` and returns its six checked control
// lines. When
// the file is missing, writes the example file instead and returns nothing.
// Each control line is checked as soon as it is read; the first problem
// stops the run with that line as read (ControlFileStop). An output name
// that is taken stops it with its fixed text, and, when another program
// holds that file (FileSystem::IsHeldByAnotherProgram), with
// kOutputHeldNote. A day must be 8
// bytes within the period the data cover, its first four decimal digits. The
// output name must not name an existing file. The column list is expanded
// only after the control file is closed. Lines are kept whole, up to the
// line reader's cap.
std::optional<ExtractionSettings> ReadControlFile(FileSystem& files);

// The six control lines, in the order of the file.
enum ControlLineIndex {
  kFirstDayLine,
  kLastDayLine,
  kColumnLine,
  kDelimiterLine,
  kMissingCodeLine,
  kOutputNameLine,
  kControlLineCount
};

// A problem the run stops with: the message shown after "Error in the
// ini-file: ", and the line of the control file it is about: its number
// (1 for the first) and which of the six control lines it is; 0 and -1
// when it is about no one line.
struct ControlProblem {
  std::string message;
  std::int32_t line = 0;
  int index = -1;    // a ControlLineIndex
  std::string note;  // a line the run shows after the message, or none when empty
};

// One line as the reader read it.
struct ControlLineRead {
  std::int32_t number = 0;  // in the file, from 1
  std::string text;         // without its line end
  bool pastTheEnd = false;  // read at the end of the file: an empty line
  bool accepted = false;    // it passed its check
  // Its value as the reader takes it: trimmed, but for the column list's.
  // Of a delimiter and a missing code, the first and last byte are the frame.
  std::string value;
};

// True for the bytes of the column line that a run reads: digits, commas
// and hyphens. Every other byte is dropped.
constexpr bool IsColumnTextByte(char c) { return IsDecimalDigit(c) || c == ',' || c == '-'; }

// Appends to `kept` the bytes of the column line's `value` that a run
// reads. False when none is there.
bool ReadColumnText(std::string_view value, std::string& kept);

// Bytes of the first line that a reading keeps, for telling its encoding.
inline constexpr std::size_t kFirstBytesKept = 16;

// The existing control file as ReadControlFile reads it, read through
// instead of stopped at its first problem.
struct ControlReading {
  bool blockFound = false;  // a "===" line with a line after it
  std::string firstBytes;   // the start of line 1, up to kFirstBytesKept bytes
  std::array<ControlLineRead, kControlLineCount> lines;
  ControlLineRead lineAfter;     // the line after the six, which no one reads
  std::string columnText;        // the digits, commas and hyphens of the column line
  bool columnsExpanded = false;  // the column list is good
  ExtractionSettings settings;   // the values of the lines accepted
  // Every problem, in the order of the file; the run stops with the first.
  // After a day that fails, the last day is held against the earliest day.
  std::vector<ControlProblem> problems;
};

// What the search for the marker line passes over: each line before the
// one it takes, or every line of a file that has none, with its number
// (from 1), as the search reads it. The line lives only for the call.
using PassedOverLine = std::function<void(std::int32_t number, std::string_view line)>;

// Reads the control file of `files`, which must exist, by the rules of
// ReadControlFile, and records its problems without stopping; each line
// the search for the marker passes over goes to `passedOver`, if given. A
// failed file operation still raises an IoFailure.
ControlReading ReadControlFileThrough(FileSystem& files, const PassedOverLine& passedOver = {});
