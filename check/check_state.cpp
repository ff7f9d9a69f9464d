/*
 * Derives from the shared state what several sections ask for: the first year's header in a form
 * fit to show, and the hours a run covers. The functions change nothing in the Check. An absent or
 * unread first file, or a workbook, ends in FirstScan as null, and HeaderNames and FirstHeader
 * turn that into empty results.
 */
#include "check/check_state.h"

#include <algorithm>

#include "textio/data_layout.h"

const DataFileScan* FirstScan(const Check& check) {
  if (check.years.empty() || !check.years.front().scan) return nullptr;
  const DataFileScan& first = *check.years.front().scan;
  return first.workbook == Workbook::kNone ? &first : nullptr;
}

std::string NameShown(const CellNote& cell) {
  if (!cell.Cut()) return cell.start;
  // Cut before a character of UTF-8 that the kept bytes may have split.
  std::string name = cell.start;
  // Takes off the continuation bytes at the end and then their lead byte. A whole last character
  // goes too: a name cut after C3 A9 loses both bytes, while one that ends in ASCII stays as it
  // is.
  while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) {
    name.pop_back();
  }
  if (!name.empty() && static_cast<unsigned char>(name.back()) >= 0xC0) name.pop_back();
  return name + "...";
}

std::vector<std::string> HeaderNames(const DataFileScan* scan) {
  std::vector<std::string> names;
  if (scan == nullptr) return names;
  for (const CellNote& cell : scan->header) names.push_back(NameShown(cell));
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

std::int64_t PeriodHours(const ExtractionSettings& settings) {
  std::int64_t hours = 0;
  for (std::int32_t year = YearOfDay(settings.firstDay); year <= YearOfDay(settings.lastDay);
       ++year) {
    HourWindow window = PeriodWindow(settings, year);
    // A year without an hour of the period may have a window that ends before it starts, which
    // must not lower the sum. Hours 8713 to 8760 count as 48.
    hours += std::max<std::int64_t>(0, std::int64_t{window.lastHour} - window.firstHour + 1);
  }
  return hours;
}
