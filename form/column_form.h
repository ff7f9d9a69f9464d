// The columns as the form shows them: the shortest column text of a list of
// column numbers, the names the first year's header gives them, and the
// entries of the list in which the user ticks and orders them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "check/read_only_files.h"
#include "platform/ansi_code_page.h"

// The shortest text that a run expands to `columns`, in their order:
// numbers, and ranges "a-b" for runs of two or more that go up or down by
// one ("33-20" runs down), joined by ", " as the example writes them. Of
// forms of equal length, the one whose first item is longest.
std::string ShortestColumnText(const std::vector<std::int32_t>& columns);

// The names of the columns, from the header line of the first year's data
// file, or why there are none.
struct ColumnNames {
  // Of cells 1, 2, ..., as a window shows them (ShownInUtf8 of the name
  // from outside); empty when none was read.
  std::vector<std::string> names;
  std::string whyNone;  // why there are no names, when there are none
};

// The header of the data file of `year` of `files`, read as the check reads
// it (ScanDataFile, no further than the header line and a byte more): the
// names of its cells as the check's report gives them, as many as a line
// can have, without the byte-order mark that an editor may write before the
// first, each in UTF-8 with a name in the ANSI code page by the characters
// of `page` and a control byte as \xNN, as the check's findings show it. A
// file that is missing, is no file, cannot be read or is a spreadsheet's
// workbook gives no names and says why.
ColumnNames ReadColumnNames(ReadOnlyFiles& files, std::int32_t year,
                            const platform::CodePage& page = platform::AnsiCodePage());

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
