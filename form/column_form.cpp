/*
 * Turns lists of column numbers into control-line text and into list entries, and ticked entries
 * back into numbers. ShortestColumnText finds the best cut from the back of the list, then writes
 * it from the front. ReadColumnNames scans the header of one year's data file and returns names or
 * a sentence saying why it has none. ColumnEntries puts the ticked columns first in the chosen
 * order, so TickedColumns gives that order back without repeats.
 */
#include "form/column_form.h"

#include <algorithm>
#include <set>

#include "check/check_state.h"
#include "check/data_scan.h"
#include "check/wording.h"
#include "textio/data_layout.h"
#include "textio/io_error.h"
#include "textio/shown_text.h"

namespace {

std::size_t Digits(std::int32_t number) { return std::to_string(number).size(); }

// The length of the item from `first` to `last`.
std::size_t ItemLength(std::int32_t first, std::int32_t last) {
  return first == last ? Digits(first) : Digits(first) + 1 + Digits(last);
}

std::string Item(std::int32_t first, std::int32_t last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

}  // namespace

std::string ShortestColumnText(const std::vector<std::int32_t>& columns) {
  const std::size_t n = columns.size();
  // best[i]: the length of the shortest text of columns i to n - 1, and
  // end[i] the last column of its first item.
  std::vector<std::size_t> best(n + 1, 0);
  std::vector<std::size_t> end(n, 0);
  // Runs from the back so that best[j + 1] is known when an item ends at j; best[n] stays 0 for
  // the empty rest. For 5, 6 the pass at i = 0 weighs "5, 6" (4 characters) against "5-6" (3).
  for (std::size_t i = n; i-- > 0;) {
    best[i] = SIZE_MAX;
    std::int64_t step = 0;
    for (std::size_t j = i; j < n; ++j) {
      if (j > i) {
        // Taken in 64 bits, since the difference of two 32-bit numbers can overflow 32.
        std::int64_t next = static_cast<std::int64_t>(columns[j]) - columns[j - 1];
        if (j == i + 1) step = next;
        // A longer item would hold the same broken pair, so no later j can fit. Equal neighbours
        // (step 0) and gaps end here too.
        if (next != step || (step != 1 && step != -1)) break;
      }
      std::size_t length = ItemLength(columns[i], columns[j]) + (j + 1 < n ? 2 + best[j + 1] : 0);
      // With <= the later j wins a tie: 1, 2, 3, 2, 1 takes 8 characters as "1-2, 3-1" and as
      // "1-3, 2-1", and the second is kept.
      if (length <= best[i]) {
        best[i] = length;
        end[i] = j;
      }
    }
  }
  std::string text;
  for (std::size_t i = 0; i < n; i = end[i] + 1) {
    if (!text.empty()) text += ", ";
    text += Item(columns[i], columns[end[i]]);
  }
  return text;
}

ColumnNames ReadColumnNames(ReadOnlyFiles& files, std::int32_t year,
                            const platform::CodePage& page) {
  ColumnNames named;
  const std::string name = DataFileName(year);
  const std::string byNumber = ": the columns are offered by number.";
  DataFileScan scan;
  try {
    scan = ScanDataFile(files, name, 0);
  } catch (const IoFailure& failure) {
    named.whyNone = name + " cannot be read (" + ErrorMessage(failure.number) + ")" + byNumber;
    return named;
  }
  if (scan.kind == platform::FileKind::kMissing || scan.kind == platform::FileKind::kUnknown) {
    named.whyNone = name + " is not in this folder" + byNumber;
  } else if (scan.kind != platform::FileKind::kRegular) {
    named.whyNone = name + " is " + KindName(scan.kind) + byNumber;
  } else if (scan.workbook != Workbook::kNone) {
    named.whyNone = name + " is a spreadsheet's workbook, no text table" + byNumber +
                    " The check below tells how to save it as text.";
  } else {
    for (const CellNote& cell : scan.header)
      named.names.push_back(ShownInUtf8(Outside(NameShown(cell)), page));
  }
  return named;
}

std::vector<ColumnEntry> ColumnEntries(const std::vector<std::int32_t>& chosen,
                                       std::int32_t offered) {
  std::vector<ColumnEntry> entries;
  std::set<std::int32_t> seen;
  for (std::int32_t column : chosen) {
    // A repeated number fails to insert and is dropped; a chosen column above `offered` still gets
    // its entry.
    if (seen.insert(column).second) entries.push_back({column, true});
  }
  for (std::int32_t column = 1; column <= offered; ++column) {
    if (seen.count(column) == 0) entries.push_back({column, false});
  }
  return entries;
}

std::vector<std::int32_t> TickedColumns(const std::vector<ColumnEntry>& entries) {
  std::vector<std::int32_t> columns;
  for (const ColumnEntry& entry : entries) {
    if (entry.ticked) columns.push_back(entry.column);
  }
  return columns;
}
