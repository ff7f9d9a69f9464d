#include "summary/cell_figures.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "textio/data_layout.h"

namespace {

MonthAndDay DateOfHour(HourPlace place) {
  return DateOfDay(static_cast<std::uint32_t>(place.year),
                   static_cast<std::uint32_t>((place.hour - 1) / 24 + 1));
}

// The hour after `place`, into the next year after the year's last.
HourPlace NextHour(HourPlace place) {
  if (place.hour < static_cast<std::uint64_t>(HoursInYear(place.year)))
    return {place.year, place.hour + 1};
  return {place.year + 1, 1};
}

// The part of a cell that is kept to be shown: enough for the report, which
// cuts it shorter, and bounded whatever the line holds.
std::string_view Kept(std::string_view cell) { return cell.substr(0, 100); }

// The value of a number (IsNumber); one too large or too small for a double
// is read by strtod, which gives its infinity or 0.
double NumberValue(std::string_view cell, std::string& scratch) {
  std::string_view digits = cell.front() == '+' ? cell.substr(1) : cell;
  double value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error == std::errc() && end == digits.data() + digits.size()) return value;
  scratch.assign(cell);
  return std::strtod(scratch.c_str(), nullptr);
}

}  // namespace

void EndGap(ColumnFigures& column) {
  if (column.run > column.longestGap) {
    column.longestGap = column.run;
    column.gapFirst = column.runFirst;
    column.gapLast = column.runLast;
  }
  column.run = 0;
}

std::string HourShown(HourPlace place) {
  MonthAndDay date = DateOfHour(place);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02u:00", static_cast<int>(place.year),
                date.month, date.day, static_cast<unsigned>((place.hour - 1) % 24));
  return text;
}

PeriodFigures StartFigures(std::size_t columns, bool full, HourPlace first, HourPlace last) {
  PeriodFigures figures;
  figures.full = full;
  figures.firstYear = first.year;
  figures.firstMonth = DateOfHour(first).month;
  const std::size_t months = MonthIndex(figures, last) + 1;
  figures.hoursByMonth.assign(months, 0);
  for (HourPlace hour = first;
       hour.year < last.year || (hour.year == last.year && hour.hour <= last.hour);
       hour = NextHour(hour)) {
    ++figures.hoursByMonth[MonthIndex(figures, hour)];
  }
  figures.columns.resize(columns);
  for (ColumnFigures& column : figures.columns) column.presentByMonth.assign(months, 0);
  return figures;
}

std::size_t MonthIndex(const PeriodFigures& figures, HourPlace place) {
  return static_cast<std::size_t>(place.year - figures.firstYear) * 12 + DateOfHour(place).month -
         figures.firstMonth;
}

bool IsNumber(std::string_view cell) {
  std::size_t at = 0;
  auto digits = [&] {
    std::size_t from = at;
    while (at < cell.size() && cell[at] >= '0' && cell[at] <= '9') ++at;
    return at > from;
  };
  if (at < cell.size() && (cell[at] == '+' || cell[at] == '-')) ++at;
  if (!digits()) return false;
  if (at < cell.size() && cell[at] == '.') {
    ++at;
    digits();
  }
  if (at < cell.size() && (cell[at] == 'e' || cell[at] == 'E')) {
    ++at;
    if (at < cell.size() && (cell[at] == '+' || cell[at] == '-')) ++at;
    if (!digits()) return false;
  }
  return at == cell.size();
}

void NoteSmallest(ColumnFigures& column, double value, std::string_view cell, HourPlace place) {
  column.smallest = value;
  column.smallestAt = place;
  column.smallestCell.assign(Kept(cell));
}

void NoteLargest(ColumnFigures& column, double value, std::string_view cell, HourPlace place) {
  column.largest = value;
  column.largestAt = place;
  column.largestCell.assign(Kept(cell));
}

void NoteOtherValue(PeriodFigures& figures, ColumnFigures& column, std::string_view cell,
                    HourPlace place) {
  if (IsNumber(cell)) {
    NoteNumber(column, NumberValue(cell, figures.scratch), cell, place);
    return;
  }
  if (column.texts++ == 0) {
    column.firstText = place;
    column.firstTextCell.assign(Kept(cell));
  }
}

void NoteAbsent(PeriodFigures& figures, std::size_t index, HourPlace place) {
  ColumnFigures& column = figures.columns[index];
  ++column.absent;
  NoteMissing(column, place);
}

void NoteAbsentHours(PeriodFigures& figures, std::int32_t year, std::uint64_t first,
                     std::uint64_t last) {
  if (last < first) return;
  const std::uint64_t hours = last - first + 1;
  figures.hoursNoted += hours;
  for (ColumnFigures& column : figures.columns) {
    column.absent += hours;
    if (column.run == 0) column.runFirst = {year, first};
    column.run += hours;
    column.runLast = {year, last};
  }
}

void EndGaps(PeriodFigures& figures) {
  for (ColumnFigures& column : figures.columns) EndGap(column);
}
