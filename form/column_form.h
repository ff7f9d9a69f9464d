// The columns as the form shows them: the shortest column text of a list of
// column numbers, the names the first year's header gives them, and the
// entries of the list in which the user ticks and orders them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "textio/files.h"

// The shortest text that a run expands to `columns`, in their order:
// numbers, and ranges "a-b" for runs of two or more that go up or down by
// one ("33-20" runs down), joined by ", " as the example writes them. Of
// forms of equal length, the one whose first item is longest.
std::string ShortestColumnText(const std::vector<std::int32_t>& columns);

// The names of the columns, from the header line of the first year's data
// file, or why there are none.
struct HeaderNames {
  std::vector<std::string> names;  // of cells 1, 2, ...; empty when none was read
  std::string whyNone;             // why there are no names, when there are none
};

// Reads the header line of the data file of `year` through `files` (the
// program's line reader; nothing but its first line), and names its cells,
// as many as a line can have. A file that is missing, cannot be read, or is
// no text table (a byte 0 or another control byte but TAB in its header, as
// in a spreadsheet's workbook) gives no names and says why.
HeaderNames ReadHeaderNames(FileSystem& files, std::int32_t year);

// One entry of the list of columns.
struct ColumnEntry {
  std::int32_t column = 0;
  bool ticked = false;
};

// The list: the `chosen` columns ticked, in their order, each once; then
// every other column from 1 to `offered` unticked, in their order.
std::vector<ColumnEntry> ColumnEntries(const std::vector<std::int32_t>& chosen,
                                       std::int32_t offered);

// The ticked columns of `entries`, in their order.
std::vector<std::int32_t> TickedColumns(const std::vector<ColumnEntry>& entries);
