// The column list: any text of digits, commas and hyphens either expands to
// what an independent expansion gives or stops with the same message.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "control/column_list.h"
#include "control/control_stop.h"
#include "tests/reference.h"

namespace {

// The expansion written out plainly; "" on success, else the stop message.
std::string Expand(const std::string& text, std::vector<std::int64_t>& columns) {
  // The added comma closes the last item, so each item can be cut off at a comma without a special
  // case for the end.
  std::string rest = text + ",";
  for (;;) {
    std::size_t comma = rest.find(',');
    // An empty item ends the list as a success, whatever follows it: "3,,5" gives only column 3.
    if (comma == 0 || comma == std::string::npos) return "";
    std::string item = rest.substr(0, comma);
    rest = rest.substr(comma + 1);
    std::size_t hyphen = item.find('-');
    if (hyphen == std::string::npos) {
      DecimalReference n = ReferenceDecimal(item);
      if (!n.fits || n.value < 1 || n.value > 333) return "illegal number in the variable list";
      // A single number too many gets the subrange message, not the number one.
      if (columns.size() >= 10000) return "illegal subrange in the variable list";
      columns.push_back(n.value);
      continue;
    }
    DecimalReference a = ReferenceDecimal(item.substr(0, hyphen));
    DecimalReference b = ReferenceDecimal(item.substr(hyphen + 1));
    if (!a.fits || !b.fits || a.value < 1 || a.value > 333 || b.value < 1 || b.value > 333) {
      return "illegal subrange in the variable list";
    }
    // A range may run downwards: "5-3" has step -1 and count (3 - 5) * -1 + 1 = 3, giving 5, 4, 3.
    std::int64_t step = b.value < a.value ? -1 : 1;
    std::int64_t count = (b.value - a.value) * step + 1;
    // Tested before the first push, so a range that would pass 10000 columns adds none of them.
    if (static_cast<std::int64_t>(columns.size()) + count > 10000) {
      return "illegal subrange in the variable list";
    }
    // The end is tested after the push, so both ends are included and "4-4" gives one column.
    for (std::int64_t v = a.value;; v += step) {
      columns.push_back(v);
      if (v == b.value) break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text;
  // Other bytes are dropped, not refused, so nearly any input yields a list to test; at most 999
  // characters are kept.
  for (std::size_t i = 0; i < size && text.size() < 999; ++i) {
    char c = static_cast<char>(data[i]);
    if ((c >= '0' && c <= '9') || c == ',' || c == '-') text += c;
  }
  if (text.empty()) return 0;
  std::vector<std::int64_t> expected;
  std::string expectedStop = Expand(text, expected);
  std::vector<std::int32_t> columns;
  std::string stop;
  try {
    columns = ParseColumnList(text);
  } catch (const ControlFileStop& s) {
    stop = s.message;
  }
  if (stop != expectedStop) std::abort();
  // After a stop, `expected` may hold the columns of earlier items, so the lists are compared only
  // on success.
  if (!stop.empty()) return 0;
  if (columns.size() != expected.size()) std::abort();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (columns[i] != expected[i]) std::abort();
  }
  return 0;
}
