// The hours of a period as one row of indices from 0, across its years, with
// the calendar of each: where the figures keep a bit an hour, and where the
// map's days, weeks, months and quarters begin.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An hour of the data: its year and its hour of that year, from 1 for
// 1 January, 00:00 (the line after the header).
struct HourPlace {
  std::int32_t year = 0;
  std::uint64_t hour = 0;
};

// The hours from one hour to another, in the years of the data files (the
// hours of a year go by its lines, HoursInYear).
struct HoursOfPeriod {
  HourPlace first;
  std::uint64_t count = 0;
  // The index of the first hour of each year from first.year on in the
  // period, and `count` after the last.
  std::vector<std::uint64_t> yearStarts;
};

// The hours from `first` to `last`; none where `last` lies before `first`.
HoursOfPeriod HoursFromTo(HourPlace first, HourPlace last);

// The index of `place`, an hour of the period.
std::uint64_t IndexOf(const HoursOfPeriod& period, HourPlace place);

// The hour of index `index` (below period.count).
HourPlace PlaceOf(const HoursOfPeriod& period, std::uint64_t index);

// The year of the period's hour `index`.
std::int32_t YearOfIndex(const HoursOfPeriod& period, std::uint64_t index);

// The index of the first hour of year `year` (of the period) in it, and of
// the hour after its last.
std::uint64_t YearStart(const HoursOfPeriod& period, std::int32_t year);
std::uint64_t YearEnd(const HoursOfPeriod& period, std::int32_t year);

// The last year of the period: first.year for a period of no hour.
std::int32_t LastYear(const HoursOfPeriod& period);

// A day of the calendar.
struct Date {
  std::int32_t year = 0;
  std::uint32_t month = 1;    // 1 to 12
  std::uint32_t day = 1;      // 1 to 31
  std::uint32_t weekday = 0;  // 0 Monday to 6 Sunday
};

// "YYYY-MM-DD HH:00" of `place`, by the calendar of the dates.
std::string HourShown(HourPlace place);

// The units the map can show a period in.
enum class MapUnit { kDay, kWeek, kMonth, kQuarter };

// "day", "week", "month" or "quarter".
const char* UnitName(MapUnit unit);

// One unit of the map: the period's hours from `start` to the next unit's
// start, and the day of its first hour.
struct UnitStart {
  std::uint64_t start = 0;
  Date date;
};

// The units of `unit` that the period's hours fall into, in order: the
// first begins with the period, each other one on a day that begins a
// unit (any day, a Monday, the 1st of a month, the 1st of January, April,
// July or October). None for a period of no hour.
std::vector<UnitStart> UnitsOf(const HoursOfPeriod& period, MapUnit unit);

// The days of the period that begin a month, with the index of their first
// hour: where a ruler marks the months. The first day of the period is
// among them only where it is the 1st.
std::vector<UnitStart> MonthStarts(const HoursOfPeriod& period);
