#include "summary/period_hours.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(HourShown, GivesTheDateAndHourOfTheLinesPlaceInTheYear) {
  EXPECT_EQ(HourShown({2009, 1}), "2009-01-01 00:00");
  EXPECT_EQ(HourShown({2009, 24}), "2009-01-01 23:00");
  EXPECT_EQ(HourShown({2009, 1417}), "2009-03-01 00:00");
  EXPECT_EQ(HourShown({2008, 1417}), "2008-02-29 00:00");
  EXPECT_EQ(HourShown({2008, 8784}), "2008-12-31 23:00");
}

TEST(HoursFromTo, NumbersTheHoursAcrossTheYears) {
  // 2009-12-31 00:00 to 2010-01-01 23:00, and across a leap year.
  HoursOfPeriod period = HoursFromTo({2009, 8737}, {2010, 24});
  EXPECT_EQ(period.count, 48u);
  EXPECT_EQ(IndexOf(period, {2009, 8737}), 0u);
  EXPECT_EQ(IndexOf(period, {2010, 1}), 24u);
  EXPECT_EQ(YearOfIndex(period, 23), 2009);
  EXPECT_EQ(YearOfIndex(period, 24), 2010);
  EXPECT_EQ(LastYear(period), 2010);
  HoursOfPeriod eleven = HoursFromTo({2004, 1}, {2014, 8760});
  EXPECT_EQ(eleven.count, 96432u);
  EXPECT_EQ(YearStart(eleven, 2005), 8784u);
  EXPECT_EQ(YearEnd(eleven, 2014), 96432u);
  for (std::uint64_t index : {0u, 8783u, 8784u, 50000u, 96431u}) {
    EXPECT_EQ(IndexOf(eleven, PlaceOf(eleven, index)), index) << index;
  }
  EXPECT_EQ(PlaceOf(eleven, 8784).year, 2005);
  EXPECT_EQ(PlaceOf(eleven, 8784).hour, 1u);
  EXPECT_EQ(HoursFromTo({2009, 10}, {2009, 9}).count, 0u);
}

struct UnitCase {
  const char* what;
  HourPlace first, last;
  MapUnit unit;
  std::size_t units;
  std::vector<std::uint64_t> starts;  // the first ones
  std::string firstDate;              // "YYYY-MM-DD w" of the first unit, w its weekday
};

std::string DateText(const Date& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %u", static_cast<int>(date.year), date.month,
                date.day, date.weekday);
  return text;
}

TEST(UnitsOf, BeginsUnitsOnDaysMondaysFirstsOfMonthsAndOfQuarters) {
  const UnitCase cases[] = {
      // 2009-03-01 was a Sunday.
      {"days",
       {2009, 1417},
       {2009, 1440 + 24 * 19},
       MapUnit::kDay,
       20,
       {0, 24, 48},
       "2009-03-01 6"},
      {"weeks from a Sunday",
       {2009, 1417},
       {2009, 2160},
       MapUnit::kWeek,
       6,
       {0, 24, 192},
       "2009-03-01 6"},
      {"weeks from a Monday",
       {2009, 1441},
       {2009, 2160},
       MapUnit::kWeek,
       5,
       {0, 168},
       "2009-03-02 0"},
      {"months", {2009, 1417}, {2010, 7296}, MapUnit::kMonth, 20, {0, 744, 1464}, "2009-03-01 6"},
      {"months from inside one",
       {2009, 1753},
       {2009, 2880},
       MapUnit::kMonth,
       2,
       {0, 408},
       "2009-03-15 6"},
      {"quarters", {2004, 1}, {2014, 8760}, MapUnit::kQuarter, 44, {0, 2184, 4368}, "2004-01-01 3"},
      {"quarters from February",
       {2009, 745},
       {2009, 8760},
       MapUnit::kQuarter,
       4,
       {0, 1416},
       "2009-02-01 6"},
      {"a leap day", {2008, 1393}, {2008, 1440}, MapUnit::kDay, 2, {0, 24}, "2008-02-28 3"},
  };
  for (const UnitCase& c : cases) {
    std::vector<UnitStart> units = UnitsOf(HoursFromTo(c.first, c.last), c.unit);
    ASSERT_EQ(units.size(), c.units) << c.what;
    for (std::size_t i = 0; i < c.starts.size(); ++i)
      EXPECT_EQ(units[i].start, c.starts[i]) << c.what;
    EXPECT_EQ(DateText(units[0].date), c.firstDate) << c.what;
  }
  EXPECT_TRUE(UnitsOf(HoursFromTo({2009, 10}, {2009, 9}), MapUnit::kDay).empty());
}

TEST(MonthStarts, GivesTheFirstsOfTheMonthsInThePeriod) {
  std::vector<UnitStart> starts = MonthStarts(HoursFromTo({2009, 8017}, {2010, 1416}));
  ASSERT_EQ(starts.size(), 3u);  // 2009-12-01 (the first day), 2010-01-01, 2010-02-01
  EXPECT_EQ(starts[0].start, 0u);
  EXPECT_EQ(starts[1].start, 744u);
  EXPECT_EQ(DateText(starts[2].date), "2010-02-01 0");
  EXPECT_EQ(MonthStarts(HoursFromTo({2009, 8041}, {2009, 8760})).size(), 0u);
}

}  // namespace
