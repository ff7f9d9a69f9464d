// What a run meets in a data file of the period that was read as a text
// table, in the data files' section of the report.
#pragma once

#include <string>

#include "check/check_state.h"

// The warnings of `file`, named `name`, whose scan read it as a text table,
// in their order: a byte-order mark, cells in quotes, a first line of
// another year, lines more or fewer than its hours, a line out of place, a
// line of another count of cells than its header, another header than the
// first year's, output cells that hold the delimiter, a byte 26 before the
// end.
void WarnOfDataFile(Check& check, const YearFile& file, const std::string& name);
