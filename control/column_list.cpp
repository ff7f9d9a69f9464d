/*
 * Turns the digits, commas and hyphens of the column line into column numbers. One routine does
 * the work and returns a message or null; the other wraps it and stops the run with that message,
 * so a run and a mere check follow the same rules.
 */
#include "control/column_list.h"

#include <cstdint>
#include <string>

#include "control/control_stop.h"
#include "textio/number.h"

namespace {

constexpr const char* kIllegalNumber = "illegal number in the variable list";
constexpr const char* kIllegalSubrange = "illegal subrange in the variable list";

// A column a data line can have.
bool IsCellNumber(std::int32_t column) { return column >= 1 && column <= kCellsPerLine; }

// False for a range the list cannot take.
bool AppendRange(std::string_view item, std::size_t hyphen, std::vector<std::int32_t>& columns) {
  std::int32_t a = 0;
  std::int32_t b = 0;
  // Text before the first hyphen is one end and all the rest the other: "1-2-3" gives "1" and
  // "2-3", and the second is refused.
  if (!ConvertSigned(item.substr(0, hyphen), a) || !ConvertSigned(item.substr(hyphen + 1), b) ||
      !IsCellNumber(a) || !IsCellNumber(b)) {
    return false;
  }
  std::int64_t step = b < a ? -1 : 1;
  // Both ends count: 33-20 has step -1 and length 13 + 1 = 14. The size is tested before anything
  // is appended.
  std::int64_t length = (static_cast<std::int64_t>(b) - a) * step + 1;
  if (static_cast<std::int64_t>(columns.size()) + length > kMaxColumnEntries) return false;
  // The end is tested after the push, so 5-5 gives one entry.
  for (std::int64_t value = a;; value += step) {
    columns.push_back(static_cast<std::int32_t>(value));
    if (value == b) break;
  }
  return true;
}

}  // namespace

const char* ExpandColumnList(std::string_view text, std::vector<std::int32_t>& columns) {
  std::string working(text);
  // Gives the last item a comma too, so the loop needs no special case for it.
  working += ',';
  columns.clear();
  std::string_view rest = working;
  for (;;) {
    std::size_t comma = rest.find(',');
    if (comma == 0 || comma == std::string_view::npos) return nullptr;
    std::string_view item = rest.substr(0, comma);
    rest.remove_prefix(comma + 1);
    std::size_t hyphen = item.find('-');
    if (hyphen != std::string_view::npos) {
      if (!AppendRange(item, hyphen, columns)) return kIllegalSubrange;
      continue;
    }
    std::int32_t value = 0;
    if (!ConvertSigned(item, value) || !IsCellNumber(value)) return kIllegalNumber;
    if (columns.size() >= kMaxColumnEntries) return kIllegalSubrange;
    // After a later failure the entries already added stay in `columns`; only a null result makes
    // the list usable.
    columns.push_back(value);
  }
}

std::vector<std::int32_t> ParseColumnList(std::string_view text) {
  std::vector<std::int32_t> columns;
  if (const char* problem = ExpandColumnList(text, columns)) StopWithControlFileError(problem);
  return columns;
}
