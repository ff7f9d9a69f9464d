/*
 * Converts between an hour of a year and its index in a period, and walks the days of a period to
 * find where units and months begin. HoursFromTo fills yearStarts with an entry a year and one for
 * the end, and the lookups rest on that: the hours of a year lie between its entry and the next.
 * ForEachDay works out the date of the first day and counts on from there, and UnitsOf and
 * MonthStarts pick their days from it.
 */
#include "summary/period_hours.h"

#include <algorithm>
#include <cstdio>

#include "textio/data_layout.h"

namespace {

std::uint64_t HoursOf(std::int32_t year) { return static_cast<std::uint64_t>(HoursInYear(year)); }

// Days from 1970-01-01 to a date of the Gregorian calendar (H. Hinnant's
// days_from_civil).
std::int64_t DaysFromCivil(std::int64_t year, std::uint32_t month, std::uint32_t day) {
  // January and February count with the year before, so that a leap day comes last in its year: 1
  // March is day 0 and 1 January day 306.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<std::uint64_t>(year - era * 400);
  const std::uint64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::uint64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

Date DateOf(std::int32_t year, std::uint32_t dayOfYear) {
  const MonthAndDay date = DateOfDay(static_cast<std::uint32_t>(year), dayOfYear);
  // The remainder of a negative number is negative, so 7 is added before the second one:
  // 1969-12-28 is day -4, which gives -1 and then 6, a Sunday.
  const std::int64_t days = DaysFromCivil(year, date.month, date.day);
  // 1970-01-01 was a Thursday, day 3 from Monday.
  return {year, date.month, date.day, static_cast<std::uint32_t>(((days + 3) % 7 + 7) % 7)};
}

// Calls `each` with every day of the period and the index of its first hour
// in it (the first day's may lie before the period's first hour, as a
// negative index), in order.
template <typename Each>
void ForEachDay(const HoursOfPeriod& period, Each each) {
  if (period.count == 0) return;
  auto dayOfYear = static_cast<std::uint32_t>((period.first.hour - 1) / 24 + 1);
  Date date = DateOf(period.first.year, dayOfYear);
  // A period from hour 30 begins on day 2 at 05:00, so that day starts at index -5.
  std::int64_t start = -static_cast<std::int64_t>((period.first.hour - 1) % 24);
  for (; start < static_cast<std::int64_t>(period.count); start += 24) {
    each(start, date);
    date.weekday = (date.weekday + 1) % 7;
    // The year's end is tested before the month's, which only raises the month: the last day of
    // the year has to go on with 1 January. The weekday runs on across it.
    if (++dayOfYear > HoursOf(date.year) / 24) {
      date = {date.year + 1, 1, 1, date.weekday};
      dayOfYear = 1;
    } else if (++date.day > MonthLength(static_cast<std::uint32_t>(date.year), date.month)) {
      date.day = 1;
      ++date.month;
    }
  }
}

bool BeginsUnit(const Date& date, MapUnit unit) {
  switch (unit) {
    case MapUnit::kDay:
      return true;
    case MapUnit::kWeek:
      return date.weekday == 0;
    case MapUnit::kMonth:
      return date.day == 1;
    case MapUnit::kQuarter:
      // The remainder is 1 for the months 1, 4, 7 and 10.
      return date.day == 1 && date.month % 3 == 1;
  }
  return false;
}

}  // namespace

HoursOfPeriod HoursFromTo(HourPlace first, HourPlace last) {
  HoursOfPeriod period;
  period.first = first;
  if (last.year < first.year || (last.year == first.year && last.hour < first.hour)) {
    // One year without hours: with its two entries YearStart and YearEnd can still be read, and
    // LastYear gives first.year.
    period.yearStarts = {0, 0};
    return period;
  }
  std::uint64_t index = 0;
  for (std::int32_t year = first.year; year <= last.year; ++year) {
    period.yearStarts.push_back(index);
    const std::uint64_t from = year == first.year ? first.hour : 1;
    const std::uint64_t to = year == last.year ? last.hour : HoursOf(year);
    // The numbers are unsigned, so the difference would wrap where the first hour lies past the
    // year's last.
    index += to >= from ? to - from + 1 : 0;
  }
  period.yearStarts.push_back(index);
  period.count = index;
  return period;
}

std::uint64_t IndexOf(const HoursOfPeriod& period, HourPlace place) {
  const auto year = static_cast<std::size_t>(place.year - period.first.year);
  // The first year counts from the period's first hour, later ones from hour 1. In a period from
  // hour 8017 of 2009, hour 1 of 2010 has the index 744 + 1 - 1 = 744.
  return period.yearStarts[year] + place.hour - (year == 0 ? period.first.hour : 1);
}

std::int32_t YearOfIndex(const HoursOfPeriod& period, std::uint64_t index) {
  // The first year whose end lies past the index.
  auto end = std::upper_bound(period.yearStarts.begin() + 1, period.yearStarts.end(), index);
  // With yearStarts 0, 744 and 1488, index 744 finds the entry 1488, the third, and so the second
  // year.
  return period.first.year + static_cast<std::int32_t>(end - period.yearStarts.begin() - 1);
}

HourPlace PlaceOf(const HoursOfPeriod& period, std::uint64_t index) {
  const std::int32_t year = YearOfIndex(period, index);
  const std::uint64_t from = year == period.first.year ? period.first.hour : 1;
  return {year, from + index - YearStart(period, year)};
}

std::uint64_t YearStart(const HoursOfPeriod& period, std::int32_t year) {
  return period.yearStarts[static_cast<std::size_t>(year - period.first.year)];
}

std::uint64_t YearEnd(const HoursOfPeriod& period, std::int32_t year) {
  return period.yearStarts[static_cast<std::size_t>(year - period.first.year) + 1];
}

std::int32_t LastYear(const HoursOfPeriod& period) {
  return period.first.year + static_cast<std::int32_t>(period.yearStarts.size()) - 2;
}

std::string HourShown(HourPlace place) {
  const MonthAndDay date = DateOfDay(static_cast<std::uint32_t>(place.year),
                                     static_cast<std::uint32_t>((place.hour - 1) / 24 + 1));
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02u:00", static_cast<int>(place.year),
                date.month, date.day, static_cast<unsigned>((place.hour - 1) % 24));
  return text;
}

std::vector<UnitStart> UnitsOf(const HoursOfPeriod& period, MapUnit unit) {
  std::vector<UnitStart> units;
  ForEachDay(period, [&](std::int64_t start, const Date& date) {
    // The first day opens a unit whatever its date, at index 0 because its own start may be
    // negative. Later days start within the period, so the cast below keeps their value.
    if (units.empty()) {
      units.push_back({0, date});
    } else if (BeginsUnit(date, unit)) {
      units.push_back({static_cast<std::uint64_t>(start), date});
    }
  });
  return units;
}

std::vector<UnitStart> MonthStarts(const HoursOfPeriod& period) {
  std::vector<UnitStart> starts;
  ForEachDay(period, [&](std::int64_t start, const Date& date) {
    // A period that begins partway through a 1st leaves that day out, as its first hour has a
    // negative index.
    if (date.day == 1 && start >= 0) starts.push_back({static_cast<std::uint64_t>(start), date});
  });
  return starts;
}

const char* UnitName(MapUnit unit) {
  switch (unit) {
    case MapUnit::kDay:
      return "day";
    case MapUnit::kWeek:
      return "week";
    case MapUnit::kMonth:
      return "month";
    case MapUnit::kQuarter:
      return "quarter";
  }
  return "";
}
