// The columns' section of the report: the output columns named by the first
// year's header, with their missing shares, and the delimiter and the
// missing code as a run writes them.
#include <set>
#include <string>
#include <vector>

#include "check/sections.h"
#include "check/typos.h"
#include "check/wording.h"
#include "summary/summary.h"
#include "textio/data_layout.h"
#include "textio/text.h"

namespace {

// Limits only the rows shown; the count in the heading and the check for columns past the header
// still cover the whole list.
constexpr std::size_t kColumnsShown = 40;
// Console columns of a name in the table: its row, with the missing share
// after it, fits 79.
constexpr std::size_t kNameShown = 53;

}  // namespace

// Reports in one of three ways: nothing for a line that was not accepted, a heading and at most
// the character warning for a list that could not be expanded, otherwise the table followed by its
// warnings.
void CheckColumns(Check& check) {
  const ControlReading& reading = check.reading;
  const ControlLineRead& line = reading.lines[kColumnLine];
  if (!line.accepted) return;
  const ColumnHeader header = FirstHeader(check);
  // Worked out before the branch because a refused list and an expanded one both need it; each
  // path reports it after its own heading.
  std::optional<std::string> separators =
      ColumnCharacterWarning(line.value, reading.columnText, header);
  if (!reading.columnsExpanded) {
    check.report.Heading(Topic::kColumns, "Columns:   " + Quoted(Trim(line.value)) + ", refused");
    if (separators) check.report.Warn(*separators);
    return;
  }
  const std::vector<std::int32_t>& columns = reading.settings.columns;
  const DataFileScan* first = FirstScan(check);
  const std::vector<std::string>& names = header.names;
  // Matters only when there is no scan to take names from: it picks which reason the heading gives
  // for their absence.
  const bool workbook = !check.years.empty() && check.years.front().scan &&
                        check.years.front().scan->workbook != Workbook::kNone;
  check.report.Heading(
      Topic::kColumns,
      "Columns:   " + Plural(columns.size(), "output column", "output columns") +
          (first      ? ", named by the header of " + DataFileName(check.years.front().year)
           : workbook ? std::string(", without names: the first year's data file is a workbook")
                      : std::string(", without names: no header of the first year was read")));
  for (std::size_t i = 0; i < columns.size() && i < kColumnsShown; ++i) {
    auto column = static_cast<std::size_t>(columns[i]);
    std::string number = std::to_string(column);
    // Columns count from 1 and the vector from 0: with six names, column 6 reads names[5] and
    // column 7 is shown as past the header.
    std::string shown =
        column <= names.size() ? NameShown(names[column - 1], kNameShown) : "(past the header)";
    // Numbers are right-aligned to three places: 6 gets two blanks before it, 1234 none. The
    // comparison comes first because the unsigned 3 - 4 would wrap to a huge count. With four
    // blanks, three digits, two blanks and a name of 53 the row takes 62 of the 79 console
    // columns, leaving 17 for the share.
    std::string row = "    " + std::string(number.size() < 3 ? 3 - number.size() : 0, ' ') +
                      number + "  " + (first ? shown : "");
    // The share is looked up by the place in the list, i, not by the column number, so the figures
    // must be in the same order as the expanded columns.
    if (check.figures) row = WithMissingShare(row, *check.figures, i);
    check.report.Show(row);
  }
  if (columns.size() > kColumnsShown) {
    check.report.Show("    ... and " + std::to_string(columns.size() - kColumnsShown) + " more");
  }
  if (separators) check.report.Warn(*separators);
  // A list that gives no column gets the warning below instead, so the two are not both told for
  // one line.
  if (auto ended = ColumnListEndWarning(line.value, reading.columnText);
      ended && !columns.empty()) {
    check.report.Warn(*ended);
  }
  if (columns.empty()) {
    check.report.Warn("the column list " + Quoted(Trim(line.value)) +
                      " gives no column: every output line is empty. Write the numbers of the "
                      "columns, separated by commas.");
  }
  // Everything below compares with the header's cell count, which only a scan supplies.
  if (first == nullptr) return;
  // A set, so that a column listed twice counts once and the first and last elements are the
  // lowest and highest. With 6 header cells, the list 8, 7, 8 leaves 7 and 8 and is told as
  // "columns 7 to 8 lie".
  std::set<std::int32_t> past;
  for (std::int32_t column : columns) {
    if (column > first->headerCells) past.insert(column);
  }
  if (past.empty()) return;
  std::string which = past.size() == 1 ? "column " + std::to_string(*past.begin()) + " lies"
                                       : "columns " + std::to_string(*past.begin()) + " to " +
                                             std::to_string(*past.rbegin()) + " lie";
  std::string give = past.size() == 1 ? ": it gives" : ": they give";
  const std::string file = DataFileName(check.years.front().year);
  // The file name is passed as well as written in the text, so the finding is tied to the data
  // file and not to the control file.
  check.report.Warn(which + " past the " + std::to_string(first->headerCells) +
                        " cells of the header of " + file + give +
                        " empty cells in every line. The data have columns 1 to " +
                        std::to_string(first->headerCells) + ".",
                    file);
}

// The delimiter and the missing code as a run writes them, with what in
// their lines is read otherwise than most likely meant.
void CheckDelimiterAndCode(Check& check) {
  const ControlReading& reading = check.reading;
  // The delimiter and the missing code are each reported only if their own line was accepted, so a
  // refused delimiter does not hide the missing code.
  if (reading.lines[kDelimiterLine].accepted) {
    check.report.Heading(Topic::kDelimiter, "Delimiter: " + ByteName(reading.settings.delimiter));
    if (auto warning =
            DelimiterWarning(reading.lines[kDelimiterLine].value, reading.settings.delimiter)) {
      check.report.Warn(*warning);
    }
    if (auto warning = InvisibleCharacterWarning(
            kDelimiterLine, reading.lines[kDelimiterLine].value, reading.settings)) {
      check.report.Warn(*warning);
    }
  }
  if (reading.lines[kMissingCodeLine].accepted) {
    const std::string& code = reading.settings.missingCode;
    // The size counts bytes, not characters: a code that is one en dash in UTF-8 is told as 3
    // bytes.
    check.report.Heading(Topic::kMissingCode, "Missing:   " + Quoted(code) + " (" +
                                                  Plural(code.size(), "byte", "bytes") +
                                                  ") for each cell -99");
    if (auto warning = MissingCodeWarning(reading.lines[kMissingCodeLine].value, code)) {
      check.report.Warn(*warning);
    }
    if (auto warning = InvisibleCharacterWarning(
            kMissingCodeLine, reading.lines[kMissingCodeLine].value, reading.settings)) {
      check.report.Warn(*warning);
    }
    // Comparing the code with the delimiter needs both values, so it waits for the delimiter's
    // line to be accepted too.
    if (reading.lines[kDelimiterLine].accepted) {
      if (auto warning = CodeDelimiterWarning(code, reading.settings.delimiter)) {
        check.report.Warn(*warning);
      }
    }
  }
}
