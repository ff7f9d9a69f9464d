#include "check/hour_stamps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using CellsOfHour = std::function<std::vector<std::string>(std::int32_t year, std::uint64_t hour)>;

// "YYYY-MM-DD" and "HH:00" of an hour of a year, from its place.
std::string DateOf(std::int32_t year, std::uint64_t hour) {
  // HourShown puts the date in characters 0 to 9, then one separator, then the time from character
  // 11. Hour 1 is 00:00 on 1 January, so hour 30 of 2009 gives "2009-01-02" here and "05:00" from
  // TimeOf.
  return HourShown({year, hour}).substr(0, 10);
}
std::string TimeOf(std::int32_t year, std::uint64_t hour) {
  return HourShown({year, hour}).substr(11);
}

// Lines 1, 2, ... up to `count` hours, each holding its own hour, but for
// one left out or written twice.
std::vector<std::uint64_t> Hours(std::uint64_t count, std::uint64_t skipped = 0,
                                 std::uint64_t twice = 0) {
  std::vector<std::uint64_t> hours;
  for (std::uint64_t hour = 1; hour <= count; ++hour) {
    // Hours start at 1, so the default 0 of either argument matches none. Leaving out hour 2 of 4
    // gives 1, 3, 4 and moves later hours one place up; writing it twice gives 1, 2, 2, 3, 4 and
    // moves them one place down.
    if (hour == skipped) continue;
    hours.push_back(hour);
    if (hour == twice) hours.push_back(hour);
  }
  return hours;
}

struct Seen {
  bool found = false;
  std::string cellsSaid;
  std::string otherYearDate;
  std::uint64_t line = 0;
  std::string holds;
  std::string takenFor;
};

// The stamps of a file of `year` whose lines hold `hours`, their cells
// made by `cells` (in the year `dataYear`).
Seen StampsOf(std::int32_t year, std::int32_t dataYear, const CellsOfHour& cells,
              const std::vector<std::uint64_t>& hours) {
  HourStamps stamps(year);
  // The place grows by one with each line, whatever hour the line holds; a left out or doubled
  // hour shows only as a difference between the two.
  std::uint64_t place = 1;
  for (std::uint64_t hour : hours) {
    std::vector<std::string> line = cells(dataYear, hour);
    FirstCells first;
    first.count = std::min(line.size(), kStampCells);
    for (std::size_t i = 0; i < first.count; ++i) first.cells[i] = line[i];
    // An empty line comes as one cell without text. A line of several cells whose first is empty
    // does not count as empty.
    first.empty = line.size() == 1 && line[0].empty();
    stamps.Note(place++, first);
  }
  return {stamps.Found(),           stamps.CellsSaid(),        stamps.otherYearDate().value_or(""),
          stamps.outOfPlace().line, stamps.outOfPlace().holds, stamps.outOfPlace().takenFor};
}

Seen InOrder(const std::string& cellsSaid, const std::string& otherYearDate = "") {
  return {true, cellsSaid, otherYearDate, 0, "", ""};
}
// `holds` keeps the form of the cells, such as "20090103 12:00", while `takenFor` is worded as
// HourShown words an hour, such as "2009-01-03 11:00".
Seen OutAt(const std::string& cellsSaid, std::uint64_t line, const std::string& holds,
           const std::string& takenFor, const std::string& otherYearDate = "") {
  return {true, cellsSaid, otherYearDate, line, holds, takenFor};
}
Seen NoStamps() { return {false, "", "", 0, "", ""}; }

bool operator==(const Seen& a, const Seen& b) {
  return a.found == b.found && a.cellsSaid == b.cellsSaid && a.otherYearDate == b.otherYearDate &&
         a.line == b.line && a.holds == b.holds && a.takenFor == b.takenFor;
}

// GoogleTest finds this through the namespace of Seen and uses it to show both sides of a failed
// comparison in readable form.
void PrintTo(const Seen& seen, std::ostream* out) {
  *out << seen.found << " [" << seen.cellsSaid << "] [" << seen.otherYearDate << "] line "
       << seen.line << " [" << seen.holds << "] [" << seen.takenFor << "]";
}

// The sample data's first cells: date, time, day of the year, hour count.
std::vector<std::string> Sample(std::int32_t year, std::uint64_t hour) {
  // Hour 30 of 2009 gives "2009-01-02", "05:00", "2", "30" and "5.8": 29 / 24 is 1 in whole
  // numbers, so the day is 2.
  return {DateOf(year, hour), TimeOf(year, hour), std::to_string((hour - 1) / 24 + 1),
          std::to_string(hour), "5.8"};
}

}  // namespace

// Covers both orders of the date, one-digit days and months, eight digits run together, and a time
// after a space or a T. Refused are days that the calendar lacks, mixed separators, trailing text
// and a bad time, which spoils the whole cell even when its date is good.
TEST(ReadDateCell, TakesTheFormsOfDatesWithOrWithoutATime) {
  struct Case {
    const char* cell;
    bool date;
    std::int32_t year;
    std::uint32_t month, day;
    int minute;  // -1 for none
  } cases[] = {
      {"2009-03-01", true, 2009, 3, 1, -1},
      {"2009-3-1", true, 2009, 3, 1, -1},
      {"2009/03/01", true, 2009, 3, 1, -1},
      {"01.03.2009", true, 2009, 3, 1, -1},
      {"1.3.2009", true, 2009, 3, 1, -1},
      {"20090301", true, 2009, 3, 1, -1},
      {"2009-03-01 13:00", true, 2009, 3, 1, 780},
      {"2009-03-01T13:30:00", true, 2009, 3, 1, 810},
      {"01.03.2009 24:00", true, 2009, 3, 1, 1440},
      {"2009-02-29", false, 0, 0, 0, -1},
      {"2008-02-29", true, 2008, 2, 29, -1},
      {"2009-13-01", false, 0, 0, 0, -1},
      {"2009-03-01x", false, 0, 0, 0, -1},
      {"2009-03/01", false, 0, 0, 0, -1},
      {"20091301", false, 0, 0, 0, -1},
      {"18990101", false, 0, 0, 0, -1},
      {"2009031", false, 0, 0, 0, -1},
      {"5.8", false, 0, 0, 0, -1},
      {"1", false, 0, 0, 0, -1},
      {"", false, 0, 0, 0, -1},
      {"2009-03-01 25:00", false, 0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    auto read = ReadDateCell(c.cell);
    // A wrong verdict ends the test here. Rows that are rightly refused have nothing to compare,
    // so their zero fields are only fillers.
    ASSERT_EQ(read.has_value(), c.date) << c.cell;
    if (!read) continue;
    EXPECT_EQ(read->year, c.year) << c.cell;
    EXPECT_EQ(read->month, c.month) << c.cell;
    EXPECT_EQ(read->day, c.day) << c.cell;
    EXPECT_EQ(read->minuteOfDay.value_or(-1), c.minute) << c.cell;
  }
}

// The result is in minutes of the day: 7:05 is 7 * 60 + 5 = 425, and the seconds of 23:59:59 are
// dropped. 24:00 is the last time taken, as the end of the day. The hour may have one digit, but
// the minutes need two.
TEST(ReadTimeCell, TakesHoursAndMinutesUpTo2400) {
  EXPECT_EQ(ReadTimeCell("00:00"), 0);
  EXPECT_EQ(ReadTimeCell("7:05"), 425);
  EXPECT_EQ(ReadTimeCell("23:59:59"), 1439);
  EXPECT_EQ(ReadTimeCell("24:00"), 1440);
  for (const char* cell : {"24:01", "12:60", "12", "12:5", "1200", "12:00 ", "-1:00", "12.00"}) {
    EXPECT_FALSE(ReadTimeCell(cell)) << cell;
  }
}

TEST(HourStamps, HoldsEachLinesOwnStampAgainstItsPlace) {
  const std::int32_t kYear = 2009;
  auto onlyValues = [](std::int32_t, std::uint64_t) { return std::vector<std::string>{"5.8"}; };
  // The day number stays the same for 24 lines, so it must not be mistaken for an hour count.
  auto dayCount = [](std::int32_t, std::uint64_t hour) {
    return std::vector<std::string>{std::to_string((hour - 1) / 24 + 1), "5.8"};
  };
  auto dotted = [](std::int32_t year, std::uint64_t hour) {
    std::string date = DateOf(year, hour);
    return std::vector<std::string>{
        date.substr(8, 2) + "." + date.substr(5, 2) + "." + date.substr(0, 4), TimeOf(year, hour),
        "5.8"};
  };
  // The date stands in cell 2 and the time in cell 4, so neither may be expected in the first cell
  // or next to the other.
  auto compact = [](std::int32_t year, std::uint64_t hour) {
    std::string date = DateOf(year, hour);
    return std::vector<std::string>{"x", date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2),
                                    "5.8", TimeOf(year, hour)};
  };
  auto joined = [](std::int32_t year, std::uint64_t hour) {
    return std::vector<std::string>{DateOf(year, hour) + "T" + TimeOf(year, hour), "5.8"};
  };
  // Stamped by the hour's end: 01:00 to 24:00 of the day.
  auto byItsEnd = [](std::int32_t year, std::uint64_t hour) {
    // Hour 24 gives 23 % 24 + 1 = 24, so "24:00" still under the date of its own day; hour 25
    // gives "01:00" under the next date.
    const std::uint64_t end = (hour - 1) % 24 + 1;
    return std::vector<std::string>{DateOf(year, hour),
                                    (end < 10 ? "0" : "") + std::to_string(end) + ":00", "5.8"};
  };
  auto dateAlone = [](std::int32_t year, std::uint64_t hour) {
    return std::vector<std::string>{DateOf(year, hour), "5.8"};
  };
  auto timeAlone = [](std::int32_t year, std::uint64_t hour) {
    return std::vector<std::string>{"5.8", TimeOf(year, hour)};
  };
  // Counts from 0, so a line in place holds one less than its place: with hour 800 left out, place
  // 800 holds 800 where 799 belongs.
  auto countAlone = [](std::int32_t, std::uint64_t hour) {
    return std::vector<std::string>{"5.8", std::to_string(hour - 1)};
  };
  auto emptyAt = [](std::uint64_t at) {
    return [at](std::int32_t year, std::uint64_t hour) {
      return hour == at ? std::vector<std::string>{""} : Sample(year, hour);
    };
  };
  // An hour count is taken for one after a month of lines.
  const std::string kSampleCells = "the date in cell 1 and the time in cell 2";
  // `what` names the row in a failure, and `dataYear` is the year written in the cells, which may
  // differ from the file's. A different year alone puts no line out of place; it shows only as
  // otherYearDate, the first date seen.
  struct Case {
    const char* what;
    CellsOfHour cells;
    std::vector<std::uint64_t> hours;
    std::int32_t dataYear;
    Seen seen;
  } cases[] = {
      {"the sample's cells, every hour", Sample, Hours(72), kYear, InOrder(kSampleCells)},
      {"an hour left out", Sample, Hours(72, 30), kYear,
       OutAt(kSampleCells, 31, "2009-01-02 06:00", "2009-01-02 05:00")},
      {"an hour twice", Sample, Hours(72, 0, 30), kYear,
       OutAt(kSampleCells, 32, "2009-01-02 05:00", "2009-01-02 06:00")},
      // One hour left out at the start looks like hours stamped by their end.
      {"the first hour left out", Sample, Hours(72, 1), kYear,
       InOrder("the date in cell 1 and the time in cell 2")},
      {"the first two hours left out", Sample, std::vector<std::uint64_t>{3, 4, 5, 6}, kYear,
       OutAt("the date in cell 1 and the time in cell 2", 2, "2009-01-01 02:00",
             "2009-01-01 00:00")},
      {"an empty line", emptyAt(40), Hours(72), kYear,
       OutAt(kSampleCells, 41, "nothing: the line is empty", "2009-01-02 15:00")},
      {"a copy of the year before", Sample, Hours(72), kYear - 1,
       InOrder(kSampleCells, "2008-01-01")},
      {"a copy of the year before, an hour left out", Sample, Hours(72, 50), kYear - 1,
       OutAt(kSampleCells, 51, "2008-01-03 02:00", "2009-01-03 01:00", "2008-01-01")},
      {"days of the month first", dotted, Hours(72), kYear,
       InOrder("the date in cell 1 and the time in cell 2")},
      {"days of the month first, an hour left out", dotted, Hours(72, 20), kYear,
       OutAt("the date in cell 1 and the time in cell 2", 21, "01.01.2009 20:00",
             "2009-01-01 19:00")},
      // An hour left out in the first lines makes the cells no stamps.
      {"an hour left out among the first", Sample, Hours(72, 2), kYear, NoStamps()},
      {"YYYYMMDD, the time apart", compact, Hours(72, 60), kYear,
       OutAt("the date in cell 2 and the time in cell 4", 61, "20090103 12:00",
             "2009-01-03 11:00")},
      {"date and time in one cell", joined, Hours(72, 0, 7), kYear,
       OutAt("the date and time in cell 1", 9, "2009-01-01T06:00", "2009-01-01 07:00")},
      {"hours stamped by their end", byItsEnd, Hours(72), kYear,
       InOrder("the date in cell 1 and the time in cell 2")},
      {"hours stamped by their end, one left out", byItsEnd, Hours(72, 24), kYear,
       OutAt("the date in cell 1 and the time in cell 2", 25, "2009-01-02 01:00",
             "2009-01-02 00:00")},
      {"a date alone", dateAlone, Hours(72), kYear, InOrder("the date in cell 1")},
      {"a date alone, an hour left out, which it cannot see", dateAlone, Hours(72, 5), kYear,
       InOrder("the date in cell 1")},
      {"a date alone, a day's hours more", dateAlone, Hours(20, 0, 10), kYear,
       InOrder("the date in cell 1")},
      {"a time alone, an hour left out", timeAlone, Hours(72, 5), kYear,
       OutAt("the time in cell 2", 6, "05:00", "04:00")},
      {"an hour count from 0, one left out", countAlone, Hours(900, 800), kYear,
       OutAt("the hour count in cell 2", 801, "hour 800", "hour 799")},
      {"an hour count from 0 that starts again after a day",
       [](std::int32_t, std::uint64_t hour) {
         // Runs from 0 to 23 and starts again, so from line to line it looks like a count until
         // the second day.
         return std::vector<std::string>{"5.8", std::to_string((hour - 1) % 24)};
       },
       Hours(900), kYear, NoStamps()},
      {"a time that is no hour of the line, such as a sunrise",
       [](std::int32_t, std::uint64_t hour) {
         // Gives times from 07:10 to 07:49. Each can be read as a time, but they do not advance by
         // an hour per line, so the cell must not be taken for a stamp.
         return std::vector<std::string>{"07:" + std::to_string(10 + hour % 40), "5.8"};
       },
       Hours(72), kYear, NoStamps()},
      {"a count of days, which is no hour count", dayCount, Hours(72, 10), kYear, NoStamps()},
      {"values only", onlyValues, Hours(72, 10), kYear, NoStamps()},
  };
  // The file's year is kYear in each row; only the year in the cells varies.
  for (const Case& c : cases) {
    EXPECT_EQ(StampsOf(kYear, c.dataYear, c.cells, c.hours), c.seen) << c.what;
  }
  // A month of lines makes the sample's hour count one.
  EXPECT_EQ(StampsOf(kYear, kYear, Sample, Hours(800, 760)),
            OutAt("the date in cell 1, the time in cell 2 and the hour count in cell 4", 761,
                  "2009-02-01 16:00, hour 761", "2009-02-01 15:00, hour 760"));
}

TEST(HourStamps, TakesAFirstHourStampedAnotherHourForOutOfPlace) {
  // A file that begins on 1 March: its first hour line is out of place.
  std::vector<std::uint64_t> hours;
  // January and February 2009 have 59 days, and 59 * 24 = 1416, so hour 1417 is 00:00 on 1 March.
  // It stands at place 1, where hour 1 belongs.
  for (std::uint64_t hour = 1417; hour <= 1500; ++hour) hours.push_back(hour);
  Seen seen = StampsOf(2009, 2009, Sample, hours);
  EXPECT_EQ(seen.line, 2u);
  // Its hour count does not start at 0 or 1, so the date and time alone tell.
  EXPECT_EQ(seen.holds, "2009-03-01 00:00");
  EXPECT_EQ(seen.takenFor, "2009-01-01 00:00");
  // The dates are of the file's own year, so the shift must not be reported as data of another
  // year.
  EXPECT_EQ(seen.otherYearDate, "");
}
