#include "control/column_list.h"

#include <cstdint>
#include <string>

#include "control/control_stop.h"
#include "textio/number.h"

namespace {

constexpr const char* kIllegalNumber = "illegal number in the variable list";
constexpr const char* kIllegalSubrange = "illegal subrange in the variable list";

void AppendRange(std::string_view item, std::size_t hyphen, ExtractionSettings& settings) {
  std::int32_t a = 0;
  std::int32_t b = 0;
  if (!ConvertSigned(item.substr(0, hyphen), a) || !ConvertSigned(item.substr(hyphen + 1), b)) {
    StopWithControlFileError(kIllegalSubrange);
  }
  std::int64_t step = b < a ? -1 : 1;
  std::int64_t length = (static_cast<std::int64_t>(b) - a) * step + 1;
  if (settings.columnCount + length > kMaxColumnEntries) StopWithControlFileError(kIllegalSubrange);
  for (std::int64_t value = a;; value += step) {
    settings.columns.push_back(static_cast<std::int32_t>(value));
    if (value == b) break;
  }
  settings.columnCount += static_cast<std::int32_t>(length);
}

}  // namespace

void ParseColumnList(std::string_view text, ExtractionSettings& settings) {
  std::string working(text);
  working += ',';
  settings.columns.clear();
  settings.columnCount = 0;
  std::string_view rest = working;
  for (;;) {
    std::size_t comma = rest.find(',');
    if (comma == 0 || comma == std::string_view::npos) return;
    std::string_view item = rest.substr(0, comma);
    rest.remove_prefix(comma + 1);
    std::size_t hyphen = item.find('-');
    if (hyphen != std::string_view::npos) {
      AppendRange(item, hyphen, settings);
      continue;
    }
    std::int32_t value = 0;
    if (!ConvertSigned(item, value)) StopWithControlFileError(kIllegalNumber);
    if (settings.columnCount >= kMaxColumnEntries) StopWithControlFileError(kIllegalSubrange);
    settings.columns.push_back(value);
    ++settings.columnCount;
  }
}
