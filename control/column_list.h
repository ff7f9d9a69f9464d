// Expansion of the column list of the control file.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "textio/data_layout.h"

// Most entries the column table takes; a longer expansion is refused.
inline constexpr int kMaxColumnEntries = 10000;

// Expands `text` (only digits, "," and "-") into the column numbers, in the
// order of the text. Items are separated by commas: a number, or a range
// "a-b" split at its first hyphen, running down when b < a. An empty item ends
// the list, and anything after it is ignored. A number that is no number or
// lies outside 1 to kCellsPerLine stops the run with "illegal number in the variable
// list"; a range with such an end, or a table overflow, with "illegal
// subrange in the variable list".
std::vector<std::int32_t> ParseColumnList(std::string_view text);

// The same expansion into `columns`, without stopping: gives the message the
// run would stop with, or null when the list is good.
const char* ExpandColumnList(std::string_view text, std::vector<std::int32_t>& columns);
