// Control texts that the program reads otherwise than a person most likely
// meant. Each gives the warning's text, saying how the text is read and
// what to write instead, or nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "control/control_reader.h"

// Digits of the column line's value separated only by blanks, dots,
// semicolons or colons, which the reader drops ("1 2 3" is 123), or letters
// in it, which are dropped too.
std::optional<std::string> ColumnSeparatorWarning(std::string_view value);

// A column list cut short by an empty item ("1,,2" is column 1 alone): the
// reader ignores every column after it. A list with no column before it is
// left to the warning of a list that gives none.
std::optional<std::string> ColumnListEndWarning(std::string_view value);

// A delimiter that is a letter or a digit, or whose three bytes have no
// frame of parentheses. `framed` is the trimmed value.
std::optional<std::string> DelimiterWarning(std::string_view framed);

// A missing code whose frame looks lost: a value that does not begin with
// "(" and end with ")". `framed` is the trimmed value.
std::optional<std::string> MissingCodeWarning(std::string_view framed);

// An output name with quotes or a frame of parentheses, with the other
// system's path separator, a marker line, or the name of a data file of the
// series.
std::optional<std::string> OutputNameWarning(std::string_view name);

// A control line whose label is that of another control line, or a line
// after the six that carries one of their labels: a line too many or too
// few in the control block.
std::optional<std::string> ShiftedLinesWarning(const ControlReading& reading);

// What the control line `index` gives, for a sentence: "the delimiter".
const char* ControlLineRole(int index);

// A byte as a person reads it: TAB, "the letter a", ";" (byte 59).
std::string ByteName(char byte);
