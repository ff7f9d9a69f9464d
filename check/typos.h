// Control texts that the program reads otherwise than a person most likely
// meant. Each gives the warning's text, saying how the text is read and
// what to write instead, or nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "control/control_reader.h"

// What the first and last byte of a framed value are, as a frame.
enum class FrameState {
  kGood,      // a pair "()", "[]", "{}", "<>", or one byte at both ends ("|;|")
  kLost,      // a letter, a digit or "-" at an end, also at both: part of the value, most likely
  kMismatch,  // a bracket meets another kind of bracket, or no bracket
};
FrameState FrameOf(std::string_view framed);

// A delimiter that is a letter or a digit, or whose frame looks lost or
// mismatched. `framed` is the value as read (three bytes), `delimiter` what
// the reader took from it.
std::optional<std::string> DelimiterWarning(std::string_view framed, char delimiter);

// A missing code whose frame looks lost or mismatched, or that has blanks
// inside its frame ("( NA )" is " NA "). `framed` is the value as read,
// `code` what the reader took.
std::optional<std::string> MissingCodeWarning(std::string_view framed, std::string_view code);

// A missing code that holds the delimiter byte: each missing cell splits
// into more cells.
std::optional<std::string> CodeDelimiterWarning(std::string_view code, char delimiter);

// An output name with quotes or a frame of parentheses, with the other
// system's path separator, a marker line, or the name of a data file of the
// series.
std::optional<std::string> OutputNameWarning(std::string_view name);

// A control line whose label is that of another control line, or a line
// after the six that carries one of their labels: a line too many or too
// few in the control block.
std::optional<std::string> ShiftedLinesWarning(const ControlReading& reading);

// A delimiter, a missing code or an output name (control line `index`,
// `value` as read) that holds characters which show as a blank or as
// nothing: what they are, what a run makes of them, and the value without
// them. `settings` holds what the reader took.
std::optional<std::string> InvisibleCharacterWarning(int index, std::string_view value,
                                                     const ExtractionSettings& settings);

// How a line that a run does not take for the marker line ("===" as its
// first three bytes) looks like one: a byte-order mark before its ===,
// blanks before it or between its =, or two = alone. Nothing for a line
// that does not, or that is a marker line.
enum class NearMarker { kNone, kByteOrderMark, kBlanksBefore, kBlanksBetween, kTwo };
NearMarker NearMarkerOf(std::string_view line);

// What the control line `index` gives, for a sentence: "the delimiter".
const char* ControlLineRole(int index);

// A byte as a person reads it: TAB, "the letter a", ";" (byte 59), and one
// beyond ASCII or a control character by its character and code (U+),
// named as character_name.h names it.
std::string ByteName(char byte);
