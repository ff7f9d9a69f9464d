#include "summary/year_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(YearTable, GivesTheMissingShareOfEachYearInBlocksThatFit79Columns) {
  // Eleven years; column 1 misses 2009 whole and the first 876 hours of
  // 2010; the file of 2012 was not read; column 2 misses one hour of 2004.
  PeriodFigures figures = StartFigures(2, true, {2004, 1}, {2014, 8760});
  for (std::uint64_t index = 0; index < figures.period.count; ++index) {
    const HourPlace place = PlaceOf(figures.period, index);
    if (place.year == 2012) continue;
    const PeriodHour hour = NoteHour(figures, place);
    const bool first = place.year == 2009 || (place.year == 2010 && place.hour <= 876);
    NoteCell(figures, 0, first ? "-99" : "1", place, hour);
    NoteCell(figures, 1, index == 5 ? "" : "1", place, hour);
  }
  EXPECT_EQ(YearTable(figures, {1, 2}, {"A", "B"}),
            (std::vector<std::string>{
                "Missing share of each year's hours in the period, in %:",
                "                       2004   2005   2006   2007   2008   2009   2010   2011",
                "    1 A                 0.0    0.0    0.0    0.0    0.0  100.0   10.0    0.0",
                "    2 B               < 0.1    0.0    0.0    0.0    0.0    0.0    0.0    0.0",
                "                       2012   2013   2014",
                "    1 A                   -    0.0    0.0",
                "    2 B                   -    0.0    0.0",
                "  -: the year's data file was not read",
            }));
}

TEST(YearTable, TakesTheHoursOfAYearInsideThePeriod) {
  // 2009-12-01 to 2010-01-31: December misses 74.4 of its 744 hours.
  PeriodFigures figures = StartFigures(1, true, {2009, 8017}, {2010, 744});
  for (std::uint64_t index = 0; index < figures.period.count; ++index) {
    const HourPlace place = PlaceOf(figures.period, index);
    NoteCell(figures, 0, place.year == 2009 && index % 10 == 0 ? "-99" : "1", place,
             NoteHour(figures, place));
  }
  const std::vector<std::string> lines = YearTable(figures, {7}, {});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "                       2009   2010");
  EXPECT_EQ(lines[2], "    7                  10.1    0.0");
}

}  // namespace
