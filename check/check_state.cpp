#include "check/check_state.h"

#include <string_view>

#include "textio/data_layout.h"

const DataFileScan* FirstScan(const Check& check) {
  return !check.years.empty() && check.years.front().scan ? &*check.years.front().scan : nullptr;
}

std::vector<std::string> HeaderNames(const DataFileScan* scan) {
  std::vector<std::string> names;
  if (scan == nullptr) return names;
  std::string_view header = scan->header;
  for (;;) {
    std::size_t tab = header.find('\t');
    names.emplace_back(header.substr(0, tab));
    if (tab == std::string_view::npos) break;
    header.remove_prefix(tab + 1);
  }
  return names;
}

ColumnHeader FirstHeader(const Check& check) {
  const DataFileScan* first = FirstScan(check);
  if (first == nullptr) return {};
  return {HeaderNames(first), DataFileName(check.years.front().year)};
}

std::optional<HourWindow> OutputWindow(const Check& check, std::int32_t year) {
  const ControlReading& reading = check.reading;
  if (!CalendarDayOfYear(reading.settings.firstDay) ||
      !CalendarDayOfYear(reading.settings.lastDay) || !reading.columnsExpanded ||
      !reading.lines[kDelimiterLine].accepted || !reading.lines[kMissingCodeLine].accepted) {
    return std::nullopt;
  }
  HourWindow window = PeriodWindow(reading.settings, year);
  if (window.lastHour < window.firstHour) return std::nullopt;
  return window;
}
