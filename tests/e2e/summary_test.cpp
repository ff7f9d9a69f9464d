// End-to-end cases of the check's figures: the missing share, --summary's
// figures of each output column with its gaps, the coverage map and the
// table by year, on small folders of known contents and against a plain
// reading of the data; the kinds of cells; and the check's options.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/program_run.h"
#include "tests/test_support.h"

namespace {

// Hours of each month of `year`, with the leap rule of the data files.
int MonthHours(int year, int month) {
  const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Each fourth year is a leap year here, with no exception for centuries. February 2008 gives 24
  // * 29 = 696 hours. `month` has to be from 1 to 12, as it indexes the table directly.
  return 24 * (days[month - 1] + (month == 2 && year % 4 == 0 ? 1 : 0));
}

// Has to keep the same leap rule as MonthHours: the twelve months of a year add up to this figure,
// and MonthOf and ReferenceOf rely on both.
int HoursOf(int year) { return year % 4 == 0 ? 8784 : 8760; }

// The month (1 to 12) and "YYYY-MM-DD HH:00" of hour `hour` (from 1) of
// `year`.
int MonthOf(int year, int hour) {
  // Takes whole months off the hours before `hour` until the rest lies inside a month. Hour 1417
  // leaves 1416: less 744 and 672 that is 0 in 2009, so March, while in 2012 the 672 left after
  // January are fewer than February's 696, so February. `hour` may not exceed HoursOf(year), or
  // the loop would ask for a thirteenth month.
  int month = 1;
  for (int left = hour - 1; left >= MonthHours(year, month); ++month)
    left -= MonthHours(year, month);
  return month;
}

// Hour 8759 of 2009 has 8016 hours before its month, which leaves 742: 742 / 24 + 1 is day 31 and
// 8758 % 24 is 22, so "2009-12-31 22:00". PlainCells relies on the fixed layout, with the date in
// the first 10 characters and the time from the 12th.
std::string Shown(int year, int hour) {
  int month = MonthOf(year, hour);
  int before = 0;
  for (int m = 1; m < month; ++m) before += MonthHours(year, m);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:00", year, month,
                (hour - 1 - before) / 24 + 1, (hour - 1) % 24);
  return text;
}

// The hour (from 1) of `year` at day `day` of `month`, `clock` o'clock.
int HourAt(int year, int month, int day, int clock) {
  // The inverse of Shown. 2009-03-01 00:00 has 744 + 672 hours before it, and the 1 added at the
  // end makes it hour 1417, as hours count from 1.
  int hour = 0;
  for (int m = 1; m < month; ++m) hour += MonthHours(year, m);
  return hour + (day - 1) * 24 + clock + 1;
}

// The cells of a data line: Date, Time, A, B, C, D.
using Cells = std::function<std::vector<std::string>(int year, int hour)>;

// The values repeat with periods of 50, 7, 90 and 3 hours, so that the expected extremes can be
// worked out by hand. From 2009-12-01 00:00, which is hour 8017, the first multiple of 50 is hour
// 8050, so the smallest A is "0.5" at 2009-12-02 09:00. Several cells share each extreme, and the
// report is expected to name the first in the period.
std::vector<std::string> PlainCells(int year, int hour) {
  return {Shown(year, hour).substr(0, 10),  Shown(year, hour).substr(11),
          std::to_string(hour % 50) + ".5", std::to_string(hour % 7),
          std::to_string(hour % 90),        "1e" + std::to_string(hour % 3)};
}

// Writes the data file of `year` with cells from `cells`; a line of no
// cells ends the file there.
void WriteYear(int year, const Cells& cells) {
  // `cells` is asked for the hours of the whole year, not just those of the period, so a case's
  // function has to cope with hours outside its period. The position in the file alone gives a
  // line its hour: the line after the header is hour 1.
  std::string bytes = "Date\tTime\tA\tB\tC\tD\r\n";
  for (int hour = 1; hour <= HoursOf(year); ++hour) {
    std::vector<std::string> line = cells(year, hour);
    if (line.empty()) break;
    // Joins whatever number of cells it gets. A line cut short with resize lacks its last cells,
    // which the check counts as absent, while an empty string between two TABs counts as empty.
    for (std::size_t i = 0; i < line.size(); ++i) bytes += (i ? "\t" : "") + line[i];
    bytes += "\r\n";
  }
  WriteBytes("Morvela_" + std::to_string(year) + "_data.xls", bytes);
}

// `first` and `last` are days as YYYYMMDD, and `columns` is a list such as "1-8, 20, 40" that
// counts from 1, so that A is column 3. One test looks for the text "(\t)" in the result to put
// another delimiter there.
std::string Control(const std::string& first, const std::string& last, const std::string& columns) {
  return CrLfLines({"=== CONTROL LINES ===", first, last, columns, "(\t)", "(?)", "out.txt"});
}

RunOptions CheckWith(std::vector<std::string> arguments) {
  // InputOf("") gives the check an empty file as standard input, so it finds the end at once
  // should it read any.
  RunOptions options = InputOf("");
  options.check = true;
  options.arguments = std::move(arguments);
  return options;
}

// Console columns of a line as a console shows it: two for a wide
// character (kana, CJK, full-width forms), one for any other character of
// UTF-8, and one a byte where the line is no UTF-8.
std::size_t Columns(const std::string& line) {
  std::size_t columns = 0;
  for (std::size_t at = 0; at < line.size();) {
    const auto byte = static_cast<unsigned char>(line[at]);
    // The first byte tells the length of the character, and 0x7F >> length masks out its payload:
    // 0x0F for three bytes. The bytes E6 B0 97 give 6, then 0x1B0, then 0x6C17, which lies in the
    // CJK range and takes two columns.
    const std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    std::uint32_t point = length == 1 ? byte : byte & (0x7F >> length);
    // The second condition keeps a character cut off at the end of the line from reading past it.
    for (std::size_t i = 1; i < length && at + i < line.size(); ++i) {
      point = (point << 6) | (static_cast<unsigned char>(line[at + i]) & 0x3F);
    }
    const bool wide = (point >= 0x3000 && point <= 0x30FF) ||
                      (point >= 0x4E00 && point <= 0x9FFF) || (point >= 0xFF01 && point <= 0xFF60);
    columns += wide ? 2 : 1;
    at += length;
  }
  return columns;
}

// The lines of the figures, the map and the table by year, from the
// summary's title to the result, each fit 79 console columns.
void ExpectWithin79Columns(const std::vector<std::string>& lines) {
  // Without the title the expectation fails and the loop has nothing to go through, as `from` is
  // then the end. The line with the result is itself left out, so its length is not checked.
  auto from = std::find(lines.begin(), lines.end(), "Summary of the period's output cells:");
  EXPECT_NE(from, lines.end());
  for (auto line = from; line != lines.end() && line->rfind("Result:", 0) != 0; ++line) {
    EXPECT_LE(Columns(*line), 79u) << *line;
  }
}

// Lines one after the other, as the console holds them.
std::string Block(std::initializer_list<std::string> lines) {
  // Each line gets its CR LF, the last one too, so a block that is found also proves that its last
  // line ends there. The tests put "\r\n" before a block to pin down the start of its first line
  // in the same way.
  std::string block;
  for (const std::string& line : lines) block += line + "\r\n";
  return block;
}

// The map's title and legend in ASCII, for `unit`.
std::string MapHead(const std::string& unit) {
  // The title names the unit, so a block that begins with it also proves which unit the check
  // chose when no --by was given.
  return Block({"Coverage: present cells of each " + unit + " (not -99, absent or empty)",
                "  # all   = 99 to under 100 %   + 90 to under 99 %   - 50 to under 90 %",
                "  . above 0 to under 50 %   blank: none   ! holds a gap of 24 hours or more"});
}

// The width of the label before a map row's cells: "    3 A" filled up to 20 characters. With the
// 59 cells that a row may have, that makes the 79 columns ExpectWithin79Columns allows.
const std::string kLabels(20, ' ');

// Whether hour `into` (from 0) of `hours` is one of `count` missing ones
// spread evenly over them, in runs of as few hours as they allow.
bool Spread(int into, int count, int hours) {
  // The quotient climbs from 0 to `count` over the hours, and each hour where it steps up is
  // missing, so exactly `count` are, as long as `count` is no more than `hours`. 6 of 672 hours
  // fall on 111, 223 and so on up to 671. Unless `count` is 0, the last hour is a missing one.
  return (into + 1) * count / hours != into * count / hours;
}

// Adds nothing to the shared fixture. It gives these tests a suite name of their own.
class EndToEndSummary : public EndToEnd {};

// Each case writes the data files of all years its period touches, runs the check on them and
// looks for whole blocks of lines in the report. The expected figures are worked out by hand from
// PlainCells and the cells the case changes, so a change to PlainCells breaks the extremes below.
TEST_F(EndToEndSummary, GivesTheFiguresGapsMapAndYearsOfSmallFolders) {
  struct Case {
    const char* what;
    std::string first, last;  // days of the period
    std::string columns;
    Cells cells;
    std::vector<std::string> arguments;  // besides --summary --ascii
    std::vector<std::string> blocks;     // each lines that follow one another in the report
    // A cell -99 or empty leaves the status at 0, even where a whole column is missing. The two
    // cases with absent cells, from lines cut short or a file that ends early, expect 1.
    int status = 0;
  } cases[] = {
      {"a gap of 50 hours across a year's end",
       "20091201",
       "20100131",
       "3",
       [](int year, int hour) {
         auto cells = PlainCells(year, hour);
         // Hours 8759 and 8760 of 2009 and the first 48 of 2010 make one gap of 50 hours. That is
         // 3.4 % of the 1488 hours of the period, and 2 and 48 of 744 hours make the 0.3 and 6.5
         // by year. December shows "!" for its two hours, as the gap they belong to is counted
         // whole.
         if ((year == 2009 && hour > 8758) || (year == 2010 && hour <= 48)) cells[2] = "-99";
         return cells;
       },
       {"--by", "month"},
       {Block({"    3  A", "         50 cells -99, 0 absent, 0 empty, 3.4 % missing",
               "         smallest \"0.5\" at 2009-12-02 09:00",
               "         largest  \"49.5\" at 2009-12-02 08:00",
               "         1 gap of missing hours, 1 of 24 hours or more:",
               "            50 hours  2009-12-31 22:00 to 2010-01-02 23:00"}),
        MapHead("month") + Block({kLabels + " 2010", kLabels + "DJ", "    3 A             !!"}),
        Block({"Missing share of each year's hours in the period, in %:",
               "                       2009   2010", "    3 A                 0.3    6.5"})}},
      {"the same by the week, the finest unit that fits",
       "20091201",
       "20100131",
       "3",
       [](int year, int hour) {
         auto cells = PlainCells(year, hour);
         // The 62 days of the period are more than the 59 cells of a row, so weeks are the finest
         // unit that fits. 2009-12-01 is a Tuesday, which makes the first week a partial one, and
         // the gap lies wholly in the fifth of the nine weeks.
         if ((year == 2009 && hour > 8758) || (year == 2010 && hour <= 48)) cells[2] = "-99";
         return cells;
       },
       {},
       {MapHead("week from Monday") +
        Block({kLabels + "09  2010", kLabels + "Dec Jan", "    3 A             ####!####"})}},
      {"a gap of 3 days",
       "20100101",
       "20100630",
       "4",
       [](int year, int hour) {
         auto cells = PlainCells(year, hour);
         const int from = HourAt(2010, 3, 10, 0);
         // The cell is emptied but stays in its place, with C and D after it, so the 72 hours
         // count as empty and not as absent. They are 1.7 % of the 4344 hours of the half year.
         if (hour >= from && hour < from + 72) cells[3] = "";
         return cells;
       },
       {"--by", "month"},
       {Block({"    4  B", "         0 cells -99, 0 absent, 72 empty, 1.7 % missing",
               "         smallest \"0\" at 2010-01-01 06:00",
               "         largest  \"6\" at 2010-01-01 05:00",
               "         1 gap of missing hours, 1 of 24 hours or more:",
               "            72 hours  2010-03-10 00:00 to 2010-03-12 23:00"}),
        MapHead("month") +
            Block({kLabels + "2010", kLabels + "JFMAMJ", "    4 B             ##!###"}),
        Block({"                       2010", "    4 B                 1.7"})}},
      {"a scattered loss of 2 %",
       "20090101",
       "20091231",
       "5",
       [](int year, int hour) {
         auto cells = PlainCells(year, hour);
         // Hours 7, 57 and so on to 8757 are 176 gaps of one hour. As all are equally long, the
         // five listed are the earliest: hour 57 is 2 days and 8 hours after the start, so
         // 2009-01-03 08:00.
         if (hour % 50 == 7) cells[4] = "-99";
         return cells;
       },
       {"--by", "month"},
       {Block({"         176 cells -99, 0 absent, 0 empty, 2.0 % missing",
               "         smallest \"0\" at 2009-01-04 17:00",
               "         largest  \"89\" at 2009-01-04 16:00",
               "         176 gaps of missing hours, none of 24 hours or more; the longest:",
               "             1 hour   2009-01-01 06:00 to 2009-01-01 06:00",
               "             1 hour   2009-01-03 08:00 to 2009-01-03 08:00",
               "             1 hour   2009-01-05 10:00 to 2009-01-05 10:00",
               "             1 hour   2009-01-07 12:00 to 2009-01-07 12:00",
               "             1 hour   2009-01-09 14:00 to 2009-01-09 14:00",
               "Coverage: present cells "
               "of each month (not -99, absent or empty)"}),
        Block({kLabels + "2009", kLabels + "JFMAMJJASOND", "    5 C             ++++++++++++"}),
        Block({"                       2009", "    5 C                 2.0"})}},
      {"a whole month missing",
       "20090101",
       "20090430",
       "6",
       [](int year, int hour) {
         auto cells = PlainCells(year, hour);
         // All 672 hours of February, of 2880 in the period. A month with no cell present shows a
         // blank in the map, although it holds a gap of more than 24 hours: the blank goes before
         // the "!".
         if (MonthOf(year, hour) == 2) cells[5] = "-99";
         return cells;
       },
       {"--by", "month"},
       {Block({"         672 cells -99, 0 absent, 0 empty, 23.3 % missing",
               "         smallest \"1e0\" at 2009-01-01 02:00",
               "         largest  \"1e2\" at 2009-01-01 01:00",
               "         1 gap of missing hours, 1 of 24 hours or more:",
               "           672 hours  2009-02-01 00:00 to 2009-02-28 23:00"}),
        Block({kLabels + "2009", kLabels + "JFMA", "    6 D             # ##"}),
        Block({"                       2009", "    6 D                23.3"})}},
      {"a short period of 20 days",
       "20091225",
       "20100113",
       "3",
       [](int year, int hour) {
         auto cells = PlainCells(year, hour);
         // 2009-12-28 has no cell A; 2010-01-05 misses 10:00 to 14:00.
         if (year == 2009 && MonthOf(year, hour) == 12 && (hour - 1) / 24 == 361) cells.resize(2);
         // Five hours, both ends included, which leave 19 of the day's 24: 79 %, so "-" in the
         // map. With the 24 absent hours of December, 29 of 480 are missing. By year that is 24 of
         // 168 and 5 of 312, as a year's share counts only its hours within the period.
         if (year == 2010 && hour >= HourAt(2010, 1, 5, 10) && hour <= HourAt(2010, 1, 5, 14)) {
           cells[2] = "-99";
         }
         return cells;
       },
       {},
       {Block({"         5 cells -99, 24 absent, 0 empty, 6.0 % missing",
               "         smallest \"0.5\" at 2009-12-25 07:00",
               "         largest  \"49.5\" at 2009-12-25 06:00",
               "         2 gaps of missing hours, 1 of 24 hours or more; the longest:",
               "            24 hours  2009-12-28 00:00 to 2009-12-28 23:00",
               "             5 hours  2010-01-05 10:00 to 2010-01-05 14:00"}),
        MapHead("day") + Block({kLabels + "Dec    Jan 2010", kLabels + "25     1   5    10",
                                "    3 A             ### #######-########"}),
        Block({"                       2009   2010", "    3 A                14.3    1.6"})},
       1},
      {"a period of eleven years",
       "20040101",
       "20141231",
       "4",
       [](int year, int hour) {
         auto cells = PlainCells(year, hour);
         // The second quarter of 2008 comes after four whole years and one quarter, so 17 cells
         // stand before its "!". The 720 hours are 8.2 % of the 8784 of that leap year, but 0.7 %
         // of the 96432 of the period. Eleven years also make the table by year go on in a second
         // group after eight.
         if (year == 2008 && MonthOf(year, hour) == 6) cells[3] = "";
         return cells;
       },
       {},
       {Block({"         0 cells -99, 0 absent, 720 empty, 0.7 % missing",
               "         smallest \"0\" at 2004-01-01 06:00",
               "         largest  \"6\" at 2004-01-01 05:00",
               "         1 gap of missing hours, 1 of 24 hours or more:",
               "           720 hours  2008-06-01 00:00 to 2008-06-30 23:00"}),
        MapHead("quarter") +
            Block({kLabels + "04  05  06  07  08  09  10  11  12  13  2014",
                   kLabels + "12341234123412341234123412341234123412341234",
                   "    4 B             " + std::string(17, '#') + "!" + std::string(26, '#')}),
        Block({"Missing share of each year's hours in the period, in %:",
               "                       2004   2005   2006   2007   2008   2009   2010   2011",
               "    4 B                 0.0    0.0    0.0    0.0    8.2    0.0    0.0    0.0",
               "                       2012   2013   2014",
               "    4 B                 0.0    0.0    0.0",
               "Result: no warning. A run would "
               "extract 96432 hours into \"out.txt\"."})}},
      {"a column all missing and one with a text cell",
       "20090301",
       "20090331",
       "4-5",
       [](int year, int hour) {
         auto cells = PlainCells(year, hour);
         cells[3] = "-99";
         // Text counts as present: it leaves the missing share and the map as they are and gets a
         // line of its own in the figures.
         if (hour == HourAt(2009, 3, 5, 6)) cells[4] = "n/a";
         // Only the exact text "-99" marks a missing cell. "-99.0" is a number like others, and so
         // becomes the smallest of the column.
         if (hour == HourAt(2009, 3, 7, 1)) cells[4] = "-99.0";
         return cells;
       },
       {},
       {Block({"      4  B                100.0 % missing",
               "      5  C                0.0 % missing"}),
        Block({"    4  B", "         744 cells -99, 0 absent, 0 empty, 100.0 % missing",
               "         no cell present",
               "         1 gap of missing hours, 1 of 24 hours or more:",
               "           744 hours  2009-03-01 00:00 to 2009-03-31 23:00", "    5  C",
               "         0 cells -99, 0 absent, 0 empty, 0.0 % missing",
               "         1 cell no number, the first 2009-03-05 06:00 \"n/a\"",
               "         smallest \"-99.0\" at 2009-03-07 01:00",
               "         largest  \"89\" at 2009-03-01 22:00", "         no missing hour"}),
        MapHead("day") + Block({kLabels + "Mar 2009", kLabels + "1   5    10   15   20   25",
                                "    4 B", "    5 C             " + std::string(31, '#')})}},
      {"a line shorter than the others, and a file that ends early",
       "20090101",
       "20091231",
       "6",
       [](int year, int hour) {
         auto cells = PlainCells(year, hour);
         // Four cells are left, up to B, so D is absent in this one hour. January keeps 743 of 744
         // hours, which is above 99 % but not all, and shows "=".
         if (hour == 100) cells.resize(4);
         // From 2009-12-01 00:00 on there are no cells, at which WriteYear ends the file. The 744
         // hours of December then count as absent, and with hour 100 that makes 745.
         if (hour > HourAt(2009, 12, 1, 0) - 1) cells.clear();
         return cells;
       },
       {"--by", "month"},
       {Block({"    6  D", "         0 cells -99, 745 absent, 0 empty, 8.5 % missing",
               "         smallest \"1e0\" at 2009-01-01 02:00",
               "         largest  \"1e2\" at 2009-01-01 01:00",
               "         2 gaps of missing hours, 1 of 24 hours or more; the longest:",
               "           744 hours  2009-12-01 00:00 to 2009-12-31 23:00",
               "             1 hour   2009-01-05 03:00 to 2009-01-05 03:00"}),
        Block({kLabels + "JFMAMJJASOND", "    6 D             =##########"})},
       1},
      {"a period that starts and ends inside a month, by the month",
       "20090315",
       "20090415",
       "3",
       [](int year, int hour) {
         auto cells = PlainCells(year, hour);
         // Six days, or 144 hours, of the 768 in the period, which makes 18.8 %. The map has one
         // cell for March and one for April, though the period holds only a part of each.
         if (hour >= HourAt(2009, 3, 15, 0) && hour < HourAt(2009, 3, 21, 0)) cells[2] = "-99";
         return cells;
       },
       {"--by=month"},
       {Block({"      3  A                18.8 % missing"}),
        Block({"           144 hours  2009-03-15 00:00 to 2009-03-20 23:00"}),
        MapHead("month") + Block({kLabels + "2009", kLabels + "MA", "    3 A             !#"})}},
      {"a leap year's February",
       "20080201",
       "20080229",
       "3",
       [](int year, int hour) {
         auto cells = PlainCells(year, hour);
         // The gap is exactly 24 hours, the least that counts as a long one. The last day of the
         // map is blank, and as a row loses its blanks at the end, 28 cells remain of 29.
         if (hour >= HourAt(2008, 2, 29, 0) && hour <= HourAt(2008, 2, 29, 23)) cells[2] = "-99";
         return cells;
       },
       {},
       {Block({"            24 hours  2008-02-29 00:00 to 2008-02-29 23:00"}),
        Block({kLabels + "Feb 2008", kLabels + "1   5    10   15   20   25",
               "    3 A             " + std::string(28, '#')})}},
      {"each class of the map",
       "20090101",
       "20090630",
       "3-4",
       [](int year, int hour) {
         auto cells = PlainCells(year, hour);
         const int month = MonthOf(year, hour);
         // WriteYear goes on to December, while the tables below have just six months.
         if (month > 6) return cells;  // past the period
         // Missing hours of each month, spread, and in B's April and May in
         // one run from the month's start; B's spread from its end, so that a
         // month ends with a hour present.
         const int a[] = {0, 6, 8, 72, 75, 360};
         // 373 of 744 hours missing leaves just under 50 % present, so ".", and all 744 give a
         // blank. 24 hours in one run give "!" and 23 give "+". In A, 72 of 720 leave exactly 90
         // %, still "+", while 75 of 744 fall just below, so "-". 360 of 720 leave exactly 50 %,
         // still "-".
         const int b[] = {373, 600, 744, 24, 23, 7};
         const int into = hour - HourAt(year, month, 1, 0);
         const int hours = MonthHours(year, month);
         if (Spread(into, a[month - 1], hours)) cells[2] = "-99";
         const bool run = month == 4 || month == 5;
         // Counting B's hours from the month's end puts a present hour last in February. Otherwise
         // its last missing hours would join the gap of all March, and February would show "!"
         // instead of ".".
         if (run ? into < b[month - 1] : Spread(hours - 1 - into, b[month - 1], hours)) {
           cells[3] = "-99";
         }
         return cells;
       },
       {"--by", "month"},
       {Block({kLabels + "2009", kLabels + "JFMAMJ", "    3 A             #=++--",
               "    4 B             .. !+="})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    // The data file of a year holds all its hours, so one file for each year from the first day's
    // to the last day's covers the period.
    for (int year = std::atoi(c.first.substr(0, 4).c_str());
         year <= std::atoi(c.last.substr(0, 4).c_str()); ++year) {
      WriteYear(year, c.cells);
    }
    WriteBytes("Vantrimoleks.ini", Control(c.first, c.last, c.columns));
    std::vector<std::string> arguments = {"--summary", "--ascii"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    ProgramRun run = RunProgramIn(folder.path(), CheckWith(arguments));
    EXPECT_EQ(run.status, c.status) << run.console;
    for (const std::string& block : c.blocks) {
      // The "\r\n" before the block makes its first line match from its start. Some blocks begin
      // in the middle of a column's figures and leave out the title.
      EXPECT_NE(run.console.find("\r\n" + block), std::string::npos) << "lacks:\n"
                                                                     << block << "\n"
                                                                     << run.console;
    }
    ExpectWithin79Columns(CrLfLinesOf(run.console));
  }
}

TEST_F(EndToEndSummary, EndsAGapAtAYearWhoseDataFileIsMissing) {
  // 20 hours -99 at the end of 2009 and 15 at the start of 2011; the file of
  // 2010 is missing, so that nothing is known of the hours between.
  const Cells cells = [](int year, int hour) {
    auto line = PlainCells(year, hour);
    // The last 20 hours of 2009 and the first 15 of 2011. Only the 1488 hours of the two files
    // that exist count: 35 of them are 2.4 %, and 20 and 15 of 744 are the 2.7 and 2.0 by year.
    if ((year == 2009 && hour > 8740) || (year == 2011 && hour <= 15)) line[2] = "-99";
    return line;
  };
  WriteYear(2009, cells);
  WriteYear(2011, cells);
  WriteBytes("Vantrimoleks.ini", Control("20091201", "20110131", "3"));
  ProgramRun run = Run(CheckWith({"--gaps", "10", "--ascii"}));
  // A missing data file is an error, so the status is 2, but the figures of the other years are
  // still given. --gaps 10 makes both gaps long ones in the list, while the map expects "+" for
  // their months and not "!".
  EXPECT_EQ(run.status, 2) << run.console;
  for (const std::string& block :
       {Block({"         35 cells -99, 0 absent, 0 empty, 2.4 % missing",
               "         smallest \"0.5\" at 2009-12-02 09:00",
               "         largest  \"49.5\" at 2009-12-02 08:00",
               "         2 gaps of missing hours, 2 of 10 hours or more:",
               "            20 hours  2009-12-31 04:00 to 2009-12-31 23:00, then 2010 not read",
               "            15 hours  2011-01-01 00:00 to 2011-01-01 14:00, after 2010 not read"}),
        Block({kLabels + " 2010        2011", kLabels + "DJFMAMJJASONDJ",
               "    3 A             +            +"}),
        Block({"                       2009   2010   2011",
               "    3 A                 2.7      -    2.0",
               "  -: the year's data file was not read"})}) {
    EXPECT_NE(run.console.find("\r\n" + block), std::string::npos) << "lacks:\n"
                                                                   << block << "\n"
                                                                   << run.console;
  }
}

TEST_F(EndToEndSummary, CountsTheCellsOfCrCrLfLinesThatARunWritesEmpty) {
  // Each line ends in CR CR LF: a run takes the first CR for a line end, so
  // that every other line is empty, its first cell empty and the others
  // absent.
  std::string bytes = "Date\tTime\tA\tB\tC\tD\r\r\n";
  // With a line end at the first CR, each line written here takes up two hours, so the 8760 hours
  // of the year are used up by the first half of them. 4380 hours are empty lines, which is
  // exactly 50 % and shows as "-" in the map.
  for (int hour = 1; hour <= 8760; ++hour) {
    std::vector<std::string> cells = PlainCells(2009, hour);
    for (std::size_t i = 0; i < cells.size(); ++i) bytes += (i ? "\t" : "") + cells[i];
    bytes += "\r\r\n";
  }
  WriteBytes("Morvela_2009_data.xls", bytes);
  WriteBytes("Vantrimoleks.ini", Control("20090101", "20091231", "1, 3"));
  ProgramRun run = Run(CheckWith({"--summary", "--ascii", "--by", "month"}));
  // Status 1, as an empty line has no cell A and so leaves absent cells. Column 1 has the same
  // share missing but none absent, because an empty line still has one cell, the empty first one.
  EXPECT_EQ(run.status, 1) << run.console;
  for (const std::string& block :
       {Block({"      1  Date             50.0 % missing",
               "      3  A                50.0 % missing"}),
        Block({"    1  Date", "         0 cells -99, 0 absent, 4380 empty, 50.0 % missing"}),
        Block({"    3  A", "         0 cells -99, 4380 absent, 0 empty, 50.0 % missing"}),
        Block({"    1 Date          ------------", "    3 A             ------------"})}) {
    EXPECT_NE(run.console.find("\r\n" + block), std::string::npos) << "lacks:\n"
                                                                   << block << "\n"
                                                                   << run.console;
  }
}

TEST_F(EndToEndSummary, RoundsTheMissingShareToATenthOfAPercent) {
  // Of the 8760 hours of 2009: 4 cells -99 are 0.046 %, 5 are 0.057 %, 11
  // are 0.126 %; only a share below 0.05 % is "< 0.1 %".
  WriteYear(2009, [](int year, int hour) {
    auto cells = PlainCells(year, hour);
    // The three conditions overlap on purpose: hours 1 to 4 are missing in all three columns,
    // which gives A 4, B 5 and C 11 missing cells. D has none and has to show 0.0, not "< 0.1".
    if (hour <= 4) cells[2] = "-99";
    if (hour <= 5) cells[3] = "-99";
    if (hour <= 11) cells[4] = "-99";
    return cells;
  });
  WriteBytes("Vantrimoleks.ini", Control("20090101", "20091231", "3-6"));
  // The list of missing shares appears with and without --summary and has to round in the same
  // way. The figures and the table by year need --summary, so the run without it stops after the
  // first lines.
  for (auto arguments : {std::vector<std::string>{}, std::vector<std::string>{"--summary"}}) {
    ProgramRun run = Run(CheckWith(arguments));
    EXPECT_EQ(run.status, 0) << run.console;
    for (const char* line : {"\r\n      3  A                < 0.1 % missing\r\n",
                             "\r\n      4  B                0.1 % missing\r\n",
                             "\r\n      5  C                0.1 % missing\r\n",
                             "\r\n      6  D                0.0 % missing\r\n"}) {
      EXPECT_NE(run.console.find(line), std::string::npos) << "lacks: " << line << "\n"
                                                           << run.console;
    }
    if (arguments.empty()) continue;
    for (const char* line : {"\r\n         4 cells -99, 0 absent, 0 empty, < 0.1 % missing\r\n",
                             "\r\n         5 cells -99, 0 absent, 0 empty, 0.1 % missing\r\n",
                             "\r\n         11 cells -99, 0 absent, 0 empty, 0.1 % missing\r\n",
                             "\r\n    3 A               < 0.1\r\n"}) {
      EXPECT_NE(run.console.find(line), std::string::npos) << "lacks: " << line << "\n"
                                                           << run.console;
    }
  }
}

// "2.0" of `missing` of `hours`, as the summary rounds a share.
std::string Share(std::uint64_t missing, std::uint64_t hours) {
  // `hours` may not be 0. The two cases below keep "0.0" for no missing hour at all and "100.0"
  // for all of them: 4 of 8760 gives "< 0.1", and 8757 of 8760, or 99.97 %, gives "> 99.9".
  const double share = 100.0 * static_cast<double>(missing) / static_cast<double>(hours);
  if (missing > 0 && share < 0.05) return "< 0.1";
  if (missing < hours && share >= 99.95) return "> 99.9";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", share);
  return text;
}

// What the summary shows of one column, by a plain reading of the data
// files in the working folder: each line split at its TABs, a number by a
// regular expression, missing what is -99, empty or absent; the gaps as runs
// over the hours; the map by the month.
struct Reference {
  std::vector<std::string> figures;  // after the column's title
  std::string mapRow;                // the cells of its row, month by month
  std::vector<std::string> years;    // its cells of the table by year
};

Reference ReferenceOf(int column, int firstYear, int firstHour, int lastYear, int lastHour) {
  // regex_match wants the whole cell to fit. A digit is needed before or after the point, so "5.",
  // ".5" and "1e3" are numbers, while ".", "e5", "0x1A", "inf" and a cell with a blank in front
  // are text.
  static const std::regex number(R"([+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?)");
  std::uint64_t minus99 = 0, absent = 0, empty = 0, texts = 0, numbers = 0;
  std::string firstText, smallestCell, largestCell, smallestAt, largestAt, firstTextAt;
  double smallest = 0, largest = 0;
  std::vector<bool> missing;  // each hour of the period
  std::vector<std::string> shown;
  std::vector<int> monthOf, yearOf;
  for (int year = firstYear; year <= lastYear; ++year) {
    std::string bytes = ReadBytes("Morvela_" + std::to_string(year) + "_data.xls");
    std::vector<std::string> lines;
    // The last line has to end in CR LF as well: from npos, end + 2 would wrap round to 1 and the
    // loop would start over.
    for (std::size_t at = 0; at < bytes.size();) {
      std::size_t end = bytes.find("\r\n", at);
      lines.push_back(bytes.substr(at, end - at));
      at = end + 2;
    }
    int from = year == firstYear ? firstHour : 1;
    int to = year == lastYear ? lastHour : HoursOf(year);
    for (int hour = from; hour <= to; ++hour) {
      std::vector<std::string> cells;
      // Index 0 is the header, so hour n is line n. An hour past the end of the file gets no cells
      // at all, and its column then counts as absent.
      const bool read = static_cast<std::size_t>(hour) < lines.size();
      for (std::size_t at = 0; read;) {
        std::size_t tab = lines[hour].find('\t', at);
        cells.push_back(lines[hour].substr(at, tab - at));
        if (tab == std::string::npos) break;
        at = tab + 1;
      }
      const std::string at = Shown(year, hour);
      shown.push_back(at);
      // Months are numbered on from January of the first year, so that March 2010 is 15 when the
      // first year is 2009. This keeps the same month of two years apart and leaves the map below
      // in order of time.
      monthOf.push_back((year - firstYear) * 12 + MonthOf(year, hour));
      yearOf.push_back(year);
      const bool lacks = static_cast<std::size_t>(column) > cells.size();
      const std::string cell = lacks ? "" : cells[column - 1];
      missing.push_back(lacks || cell == "-99" || cell.empty());
      if (lacks) {
        ++absent;
      } else if (cell == "-99") {
        ++minus99;
      } else if (cell.empty()) {
        ++empty;
      } else if (!std::regex_match(cell, number)) {
        // Just the first text cell of the period is kept, while all are counted. Text is not
        // missing, so it gets false in `missing` above.
        if (texts++ == 0) firstText = cell, firstTextAt = at;
      } else {
        double value = std::strtod(cell.c_str(), nullptr);
        // Strict comparisons keep the first of several equal values, as the report does. The
        // increment here is why the test for the largest asks for numbers == 1 to know the first
        // number.
        if (numbers++ == 0 || value < smallest)
          smallest = value, smallestCell = cell, smallestAt = at;
        if (numbers == 1 || value > largest) largest = value, largestCell = cell, largestAt = at;
      }
    }
  }
  const std::uint64_t hours = missing.size();
  Reference reference;
  std::vector<std::string>& lines = reference.figures;
  lines.push_back("         " + std::to_string(minus99) + (minus99 == 1 ? " cell" : " cells") +
                  " -99, " + std::to_string(absent) + " absent, " + std::to_string(empty) +
                  " empty, " + Share(minus99 + absent + empty, hours) + " % missing");
  if (numbers == 0 && texts == 0) {
    lines.push_back("         no cell present");
  } else if (numbers == 0) {
    lines.push_back("         text: no cell is a number, the first " + firstTextAt + " \"" +
                    firstText + "\"");
  } else {
    if (texts > 0) {
      lines.push_back("         " + std::to_string(texts) + (texts == 1 ? " cell" : " cells") +
                      " no number, the first " + firstTextAt + " \"" + firstText + "\"");
    }
    lines.push_back("         smallest \"" + smallestCell + "\" at " + smallestAt);
    lines.push_back("         largest  \"" + largestCell + "\" at " + largestAt);
  }
  // The runs of missing hours, and the months that one of a day or more
  // lies in.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> runs;  // first, length
  // The hours of all years follow one another in `missing`, so a run goes on across a year's end.
  // An hour either lengthens the run of the hour before it or starts a new one.
  for (std::uint64_t at = 0; at < hours; ++at) {
    if (!missing[at]) continue;
    if (at > 0 && missing[at - 1]) {
      ++runs.back().second;
    } else {
      runs.push_back({at, 1});
    }
  }
  std::set<int> gapMonths;
  std::uint64_t longRuns = 0;
  for (const auto& [first, length] : runs) {
    if (length < 24) continue;
    ++longRuns;
    // Marks each month the run touches, even one in which just a few of its hours lie.
    for (std::uint64_t at = first; at < first + length; ++at) gapMonths.insert(monthOf[at]);
  }
  if (runs.empty()) {
    lines.push_back("         no missing hour");
  } else {
    lines.push_back("         " + std::to_string(runs.size()) +
                    (runs.size() == 1 ? " gap" : " gaps") + " of missing hours, " +
                    (longRuns == 0 ? std::string("none") : std::to_string(longRuns)) +
                    " of 24 hours or more" + (runs.size() > 1 ? "; the longest:" : ":"));
    std::vector<std::pair<std::uint64_t, std::uint64_t>> longest = runs;
    // A stable sort leaves runs of equal length in order of time, so that the five kept are the
    // earliest of them. A plain sort could list others than the report does.
    std::stable_sort(longest.begin(), longest.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    longest.resize(std::min<std::size_t>(longest.size(), 5));
    for (const auto& [first, length] : longest) {
      char text[32];
      std::snprintf(text, sizeof text, "%14llu %s", static_cast<unsigned long long>(length),
                    length == 1 ? "hour " : "hours");
      lines.push_back(std::string(text) + "  " + shown[first] + " to " + shown[first + length - 1]);
    }
  }
  // The map by the month and the table by year.
  std::map<int, std::pair<std::uint64_t, std::uint64_t>> months, years;  // hours, missing
  for (std::uint64_t at = 0; at < hours; ++at) {
    ++months[monthOf[at]].first;
    // Adds 1 for a missing hour and 0 for a present one.
    months[monthOf[at]].second += missing[at];
    ++years[yearOf[at]].first;
    years[yearOf[at]].second += missing[at];
  }
  for (const auto& [month, counts] : months) {
    const std::uint64_t present = counts.first - counts.second;
    const double share = static_cast<double>(present) / static_cast<double>(counts.first);
    // The order of the tests matters. A month with nothing present is blank and not "!", a full
    // one is "#", and a long gap goes before the shares, so that a month 97 % present still shows
    // "!" when it holds one.
    char cell = present == 0                 ? ' '
                : present == counts.first    ? '#'
                : gapMonths.count(month) > 0 ? '!'
                : share >= 0.99              ? '='
                : share >= 0.9               ? '+'
                : share >= 0.5               ? '-'
                                             : '.';
    reference.mapRow += cell;
  }
  while (!reference.mapRow.empty() && reference.mapRow.back() == ' ') reference.mapRow.pop_back();
  for (const auto& [year, counts] : years)
    reference.years.push_back(Share(counts.second, counts.first));
  return reference;
}

TEST_F(EndToEndSummary, GivesTheFiguresOfAPlainReadingOfTheData) {
  WriteYears(2009, 2010);
  // The sample data with an outage of 50 hours in column 5 across the New
  // Year, empty cells in column 7 and numbers that begin with "." in
  // column 8 now and then.
  for (int year : {2009, 2010}) {
    ChangeCells("Morvela_" + std::to_string(year) + "_data.xls",
                [&](int hour, std::vector<std::string>& cells) {
                  // Hour 0 is the header line, which has to keep its names, as the test reads them
                  // back below.
                  if (hour == 0) return;
                  if ((year == 2009 && hour > 8758) || (year == 2010 && hour <= 48)) {
                    cells[4] = "-99";
                  }
                  if (hour % 97 == 0) cells[6] = "";
                  // Gives ".0" to ".9", numbers without a digit before the point: hour 89 gets
                  // ".9".
                  if (hour % 89 == 0) cells[7] = "." + std::to_string(hour % 10);
                });
  }
  WriteBytes("Vantrimoleks.ini", Control("20090301", "20101031", "1-8, 20, 40"));
  ProgramRun run = Run(CheckWith({"--summary", "--ascii"}));
  EXPECT_EQ(run.status, 0) << run.console;
  const std::string& console = run.console;
  const std::size_t summary = console.find("Summary of the period's output cells:");
  ASSERT_NE(summary, std::string::npos) << console;
  std::vector<std::string> names;  // of the header of 2009
  const std::string header = ReadBytes("Morvela_2009_data.xls").substr(0, 2000);
  for (std::size_t from = 0; from < header.find("\r\n");) {
    // After the last name there is no TAB any more and the first find gives npos, so the smaller
    // of the two is the end of the line. `from` then lies past it and the loop ends.
    const std::size_t tab = std::min(header.find('\t', from), header.find("\r\n"));
    names.push_back(header.substr(from, tab - from));
    from = tab + 1;
  }
  bool outage = false;
  // Columns 1 and 2 are the date and the time, with no number in them, so they take ReferenceOf
  // through its branch for text.
  for (int column : {1, 2, 3, 4, 5, 6, 7, 8, 20, 40}) {
    SCOPED_TRACE("column " + std::to_string(column));
    const Reference reference =
        ReferenceOf(column, 2009, HourAt(2009, 3, 1, 0), 2010, HourAt(2010, 10, 31, 23));
    std::string expected;
    for (const std::string& line : reference.figures) expected += line + "\r\n";
    // The search starts at the summary's title, so that text in the report before it cannot match.
    EXPECT_NE(console.find(expected, summary), std::string::npos) << expected << "\n" << console;
    const std::string& name = names[static_cast<std::size_t>(column) - 1];
    // Fewer blanks before a number of two digits keep the numbers aligned on the right. The resize
    // both fills a short name up to the 20 characters of the label and cuts a long one.
    std::string label = std::string(column < 10 ? 4 : 3, ' ') + std::to_string(column) + " " + name;
    label.resize(20, ' ');
    EXPECT_NE(console.find("\r\n" + label + reference.mapRow + "\r\n", summary), std::string::npos)
        << label + reference.mapRow << "\n"
        << console;
    std::string years = label;
    for (const std::string& cell : reference.years) {
      // Each year's share is aligned on the right in 7 characters, which gives even "> 99.9" a
      // blank before it.
      years += std::string(7 - cell.size(), ' ') + cell;
    }
    EXPECT_NE(console.find("\r\n" + years + "\r\n", summary), std::string::npos) << years << "\n"
                                                                                 << console;
    outage = outage || reference.mapRow.find('!') != std::string::npos;
  }
  // Guards the test itself: if the outage did not reach the map, the rows could all agree without
  // a single "!" having been compared.
  EXPECT_TRUE(outage) << "the outage shows in the map";
}

TEST_F(EndToEndSummary, ComparesNumbersBeyondADoublesRangeExactly) {
  // Each too large for a double, which gives the first two the same
  // infinity: the largest is the second.
  WriteYear(2009, [](int year, int hour) {
    auto cells = PlainCells(year, hour);
    // As doubles, 1e399 and 2e400 are both infinity, and the first to come would stay the largest.
    // The expected answer is the one at hour 200, so the two have to be compared by more than
    // their double values. All four hours lie in January, the period of this test.
    if (hour == 100) cells[5] = "1e399";
    if (hour == 200) cells[5] = "2e400";
    if (hour == 300) cells[5] = "-2e400";
    if (hour == 400) cells[5] = "1e-400";  // too small: a 0 for a double
    return cells;
  });
  WriteBytes("Vantrimoleks.ini", Control("20090101", "20090131", "6"));
  ProgramRun run = RunProgramIn(folder_.path(), CheckWith({"--summary", "--ascii"}));
  EXPECT_EQ(run.status, 0) << run.console;
  std::vector<std::string> lines = CrLfLinesOf(run.console);
  for (const std::string& line : {"         smallest \"-2e400\" at " + Shown(2009, 300),
                                  "         largest  \"2e400\" at " + Shown(2009, 200)}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << "lacks: " << line << "\n"
                                                                        << run.console;
  }
  // The check's own buffers and figures, and no copy of a number per cell.
  if (WhyNoMemoryCheck() == nullptr) {
    // Peak memory may lie at most 16 MiB above the baseline. The comparison is left out where
    // WhyNoMemoryCheck gives a reason.
    EXPECT_LE(run.peakKiB, BaselinePeakKiB() + 16 * 1024);
  }
}

TEST_F(EndToEndSummary, TellsEachKindOfCellAsTheReadersOfTheOutputDo) {
  // Column D holds 5, and at 2009-03-01 09:00 the cell of each case: with a
  // TAB and with another delimiter, each is the kind its line says.
  struct Case {
    std::string cell;
    std::string line;  // of the figures of D
  } cases[] = {
      {".5", "         smallest \".5\" at 2009-03-01 09:00"},
      {"-.25", "         smallest \"-.25\" at 2009-03-01 09:00"},
      {"5.5", "         largest  \"5.5\" at 2009-03-01 09:00"},
      {"+7", "         largest  \"+7\" at 2009-03-01 09:00"},
      {"1e3", "         largest  \"1e3\" at 2009-03-01 09:00"},
      {".5e1",
       "         0 cells -99, 0 absent, 0 empty, 0.0 % missing\r\n"
       "         smallest \"5\" at 2009-03-01 00:00"},
      {"-99.0", "         smallest \"-99.0\" at 2009-03-01 09:00"},
      {"-99", "         1 cell -99, 0 absent, 0 empty, 0.1 % missing"},
      {"", "         0 cells -99, 0 absent, 1 empty, 0.1 % missing"},
      {"0x1A", "         1 cell no number, the first 2009-03-01 09:00 \"0x1A\""},
      {"inf", "         1 cell no number, the first 2009-03-01 09:00 \"inf\""},
      {"nan", "         1 cell no number, the first 2009-03-01 09:00 \"nan\""},
      {"1,5", "         1 cell no number, the first 2009-03-01 09:00 \"1,5\""},
      {"N/A", "         1 cell no number, the first 2009-03-01 09:00 \"N/A\""},
      {".", "         1 cell no number, the first 2009-03-01 09:00 \".\""},
      {"-", "         1 cell no number, the first 2009-03-01 09:00 \"-\""},
      {"+", "         1 cell no number, the first 2009-03-01 09:00 \"+\""},
      {"e5", "         1 cell no number, the first 2009-03-01 09:00 \"e5\""},
      {" 5", "         1 cell no number, the first 2009-03-01 09:00 \" 5\""},
  };
  for (const char* delimiter : {"(\t)", "(;)"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(delimiter) + " \"" + c.cell + "\"");
      TempFolder folder;
      WriteYear(2009, [&](int year, int hour) {
        auto cells = PlainCells(year, hour);
        // One cell differs among the 744 of the month, which is the 0.1 % in the lines above.
        // ".5e1" equals the 5 of the other hours, so the smallest stays the first 5, at 00:00. "
        // 5" is text because of its blank.
        cells[5] = hour == HourAt(2009, 3, 1, 9) ? c.cell : "5";
        return cells;
      });
      std::string control = Control("20090301", "20090331", "6");
      // Changes the control file only. The data file keeps its TABs, and the expected line is the
      // same for both delimiters.
      control.replace(control.find("(\t)"), 3, delimiter);
      WriteBytes("Vantrimoleks.ini", control);
      ProgramRun run = RunProgramIn(folder.path(), CheckWith({"--summary"}));
      EXPECT_NE(run.console.find("\r\n" + c.line + "\r\n"), std::string::npos) << run.console;
    }
  }
}

TEST_F(EndToEndSummary, MapsTheFinestUnitThatFitsWithin79Columns) {
  struct Case {
    const char* first;
    const char* last;
    std::vector<std::string> arguments;
    // Empty where the check has to refuse the unit: the loop below takes that as the sign to look
    // for `refused` instead of a map.
    std::string unit;  // of the map's title
    std::string years, second;
    // March 1 to April 28 is 31 + 28 = 59 days, which just fills a row, and one day more moves on
    // to weeks. That period starts on a Sunday, so its first week has a single day in it, and nine
    // more make 10. In the same way 59 months fit and 60 go to quarters.
    std::size_t cells;         // of the row of column 3, every one present
    std::string refused = {};  // the usage's problem, where the unit does not fit
  } cases[] = {
      {"20090301",
       "20090428",
       {},
       "day",
       "Mar 2009                       Apr",
       "1   5    10   15   20   25     1   5    10   15   20   25",
       59},
      {"20090301", "20090429", {}, "week from Monday", "2009", "Mar  Apr", 10},
      {"20090301", "20101031", {}, "month", "2009      2010", "MAMJJASONDJFMAMJJASO", 20},
      // A unit asked for fits up to the 59 characters of a row, and one more
      // gives the usage.
      {"20090301",
       "20090428",
       {"--by", "day"},
       "day",
       "Mar 2009                       Apr",
       "1   5    10   15   20   25     1   5    10   15   20   25",
       59},
      {"20090301",
       "20090429",
       {"--by", "day"},
       "",
       "",
       "",
       0,
       "--by day does not fit: the period takes 60 days"},
      {"20090101",
       "20131231",
       {"--by", "month"},
       "",
       "",
       "",
       0,
       "--by month does not fit: the period takes 60 months"},
      {"20090301",
       "20101031",
       {"--by", "week"},
       "",
       "",
       "",
       0,
       "--by week does not fit: the period takes 88 weeks"},
      {"20090301", "20101031", {"--by", "quarter"}, "quarter", "09  2010", "12341234", 8},
      {"20040101",
       "20141231",
       {},
       "quarter",
       "04  05  06  07  08  09  10  11  12  13  2014",
       "12341234123412341234123412341234123412341234",
       44},
      // 59 months fill the 59 characters of a row: the widest map by month.
      {"20090201",
       "20131231",
       {},
       "month",
       "2009       2010        2011        2012        2013",
       "FMAMJJASONDJFMAMJJASONDJFMAMJJASONDJFMAMJJASONDJFMAMJJASOND",
       59},
      {"20090201",
       "20140131",
       {},
       "quarter",
       "09  10  11  12  13  2014",
       "123412341234123412341",
       21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first + std::string(" to ") + c.last);
    TempFolder folder;
    for (int year = std::atoi(std::string(c.first, 4).c_str());
         year <= std::atoi(std::string(c.last, 4).c_str()); ++year) {
      WriteYear(year, PlainCells);
    }
    WriteBytes("Vantrimoleks.ini", Control(c.first, c.last, "1-6"));
    std::vector<std::string> arguments = {"--summary"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    ProgramRun run = RunProgramIn(folder.path(), CheckWith(arguments));
    if (c.unit.empty()) {  // a unit that does not fit: the usage
      EXPECT_EQ(run.status, 2);
      // The refusal goes to standard error, with nothing of a report on standard output.
      EXPECT_EQ(run.console, "");
      EXPECT_NE(run.errors.find("vantrimoleks-check: " + c.refused +
                                ", and a row of the map has 59 characters\r\nUsage: "),
                std::string::npos)
          << run.errors;
      continue;
    }
    EXPECT_EQ(run.status, 0) << run.console;
    std::vector<std::string> lines = CrLfLinesOf(run.console);
    auto title =
        std::find(lines.begin(), lines.end(),
                  "Coverage: present cells of each " + c.unit + " (not -99, absent or empty)");
    ASSERT_NE(title, lines.end()) << run.console;
    // title[7] is read below, so at least eight lines have to be there. After the title come two
    // lines of legend, two of headings and the rows of columns 1, 2 and 3.
    ASSERT_GT(lines.end() - title, 7) << run.console;
    EXPECT_EQ(title[3], kLabels + c.years);
    EXPECT_EQ(title[4], kLabels + c.second);
    EXPECT_EQ(title[7], "    3 A             " + std::string(c.cells, '#'));
    ExpectWithin79Columns(lines);
  }
}

TEST_F(EndToEndSummary, KeepsEveryLineWithin79ConsoleColumnsInBlocksAndInAscii) {
  // Eleven years, names of wide characters and long ones, a gap at each
  // data file not read, every gap listed.
  const std::string air = "\xE6\xB0\x97\xE6\xB8\xA9";  // 気温
  for (int year = 2004; year <= 2014; ++year) {
    // Leaves 2008 with an unread year on both sides. As column 3 is -99 in the whole of 2008, its
    // gap touches both, which gives the longest remark a line of the list can have here: "unread
    // either side".
    if (year == 2007 || year == 2009) continue;
    std::string bytes = "Date\tTime\t" + air + air + air + air + air + air + air + air +
                        "\tA very long name of a column indeed\r\n";
    for (int hour = 1; hour <= HoursOf(year); ++hour) {
      const bool gap = hour % 300 < 30 || year == 2008 || hour < 20;
      // In the fourth column each third hour is empty, which makes thousands of gaps of one hour
      // that only --gaps 1 lists. The runs of 30 hours in the third column are listed with both
      // settings.
      bytes += "d\tt\t" + std::string(gap ? "-99" : "1.5") + "\t" + (hour % 3 ? "2" : "") + "\r\n";
    }
    WriteBytes("Morvela_" + std::to_string(year) + "_data.xls", bytes);
  }
  WriteBytes("Vantrimoleks.ini", Control("20040101", "20141231", "1-4"));
  for (const char* characters : {"--ascii", "--blocks"}) {
    for (const char* gaps : {"1", "24"}) {
      SCOPED_TRACE(std::string(characters) + " --gaps " + gaps);
      ProgramRun run = Run(CheckWith({"--gaps", gaps, characters}));
      // Two data files are missing, so the status is 2, yet the summary has to be there in full.
      EXPECT_EQ(run.status, 2) << run.console;
      const std::vector<std::string> lines = CrLfLinesOf(run.console);
      ExpectWithin79Columns(lines);
      EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                             [](const std::string& line) {
                               return line.find(", unread either side") != std::string::npos;
                             }),
                lines.end())
          << run.console;
    }
  }
}

TEST_F(EndToEndSummary, HoldsNoMoreThanAColumnOfAListOfEveryGap) {
  // Two years of 20 columns, each missing every other hour: 8760 gaps a
  // column, 175,200 lines of the list, which come a column at a time.
  for (int year : {2009, 2010}) {
    std::string header = "Date\tTime";
    std::string odd = "d\tt";
    std::string even = "d\tt";
    for (int column = 3; column <= 22; ++column) {
      header += "\tV" + std::to_string(column);
      odd += "\t-99";
      even += "\t1";
    }
    std::string bytes = header + "\r\n";
    // Odd hours are missing and even ones present. The last hour of 2009 is an even one, so no gap
    // joins the next across the New Year, and each year gives 4380 gaps a column.
    for (int hour = 1; hour <= 8760; ++hour) bytes += (hour % 2 ? odd : even) + "\r\n";
    WriteBytes("Morvela_" + std::to_string(year) + "_data.xls", bytes);
  }
  WriteBytes("Vantrimoleks.ini", Control("20090101", "20101231", "3-22"));
  RunOptions options = CheckWith({"--gaps", "1", "--ascii"});
  options.timeoutSeconds = 600;
  ProgramRun run = Run(options);
  // Shows just the start of the report on a failure, as the whole has more than 175,200 lines.
  EXPECT_EQ(run.status, 0) << run.console.substr(0, 2000);
  // The last gap, hour 8759 of 2010. Found once for each of the 20 columns, it shows that each
  // list was written to its end.
  const std::string line = "             1 hour   2010-12-31 22:00 to 2010-12-31 22:00\r\n";
  std::size_t lines = 0;
  for (std::size_t at = run.console.find(line); at != std::string::npos;
       at = run.console.find(line, at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 20u);
  EXPECT_NE(run.console.find("\r\n         8760 gaps of missing hours, 8760 of 1 hour or more:\r\n"
                             "             1 hour   2009-01-01 00:00 to 2009-01-01 00:00\r\n"),
            std::string::npos);
  // A column's lines (some 3 MiB above the baseline on Linux), not all
  // 175,200 of them: held whole, they took 41 MiB more. Under wine the
  // writes of a pipe take some 9 MiB more of wine's own.
  if (WhyNoMemoryCheck() == nullptr) {
    const long allowedKiB = (ProgramIsWindowsBuild() ? 16 : 6) * 1024;
    EXPECT_LE(run.peakKiB, BaselinePeakKiB() + allowedKiB) << "KiB";
  }
}

// The console of the check with `arguments` where standard output is a
// pseudo-terminal whose locale is `locale`.
std::string ConsoleOnATerminal(const std::string& folder, const std::string& locale,
                               const std::vector<std::string>& arguments) {
  RunOptions options = CheckWith(arguments);
  options.output = StandardOutput::kTerminal;
  // LC_ALL goes before LANG and the other locale variables, so the settings of the machine the
  // tests run on do not matter.
  options.environment = {"LC_ALL=" + locale};
  return RunProgramIn(folder, options).console;
}

TEST_F(EndToEndSummary, ShowsBlocksOnlyOnAUtf8Terminal) {
  for (int year : {2009, 2010}) WriteYear(year, PlainCells);
  WriteBytes("Vantrimoleks.ini", Control("20090301", "20101031", "1-3"));
  const std::string full = "\xE2\x96\x88";
  const std::string row = "    3 A             ";
  // Through a pipe, ASCII with or without --ascii.
  for (auto arguments :
       {std::vector<std::string>{"--summary"}, std::vector<std::string>{"--summary", "--ascii"}}) {
    ProgramRun run = Run(CheckWith(arguments));
    // The 20 months from March 2009 to October 2010, one cell each.
    EXPECT_NE(run.console.find(row + std::string(20, '#') + "\r\n"), std::string::npos)
        << run.console;
    EXPECT_EQ(run.console.find(full), std::string::npos) << run.console;
  }
  // The runs through a pipe above are checked for a Windows build as well. Just the part on a
  // terminal is skipped.
  if (ProgramIsWindowsBuild()) {
    // Its console window shows blocks whatever the locale, which sets only
    // what wine writes to the terminal (console_names_test.cpp).
    GTEST_SKIP() << "a console window of Windows takes no locale";
  }
  std::string blocks;
  for (int i = 0; i < 20; ++i) blocks += full;
  // The same 20 cells as blocks, each three bytes long in UTF-8. The two runs after it show that
  // --ascii wins over a UTF-8 terminal, and that a terminal without UTF-8 gets ASCII unasked.
  EXPECT_NE(ConsoleOnATerminal(folder_.path(), "C.UTF-8", {"--summary"}).find(row + blocks),
            std::string::npos);
  EXPECT_NE(ConsoleOnATerminal(folder_.path(), "C.UTF-8", {"--summary", "--ascii"})
                .find(row + std::string(20, '#')),
            std::string::npos);
  EXPECT_NE(ConsoleOnATerminal(folder_.path(), "C", {"--summary"}).find(row + std::string(20, '#')),
            std::string::npos);
}

TEST_F(EndToEndSummary, TakesItsOptionsAndRefusesAnyOtherArgument) {
  ProgramRun help = Run(CheckWith({"--help"}));
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(
      help.console.rfind("Usage: vantrimoleks-check [--summary] [--gaps HOURS] [--by UNIT]\r\n"
                         "                          [--ascii | --blocks]\r\n",
                         0),
      0u)
      << help.console;
  EXPECT_NE(help.console.find("  --ascii       the map in the characters # = + - . !"),
            std::string::npos);
  ProgramRun version = Run(CheckWith({"--version"}));
  EXPECT_EQ(version.status, 0);
  // regex_match covers the whole output, so nothing but the one line with the version may be
  // written.
  EXPECT_TRUE(std::regex_match(version.console,
                               std::regex("vantrimoleks-check [0-9]+\\.[0-9]+\\.[0-9]+\r\n")))
      << version.console;
  struct Refused {
    std::vector<std::string> arguments;
    std::string problem;
  } refused[] = {
      {{"--sumary"}, "unknown argument \"--sumary\""},
      {{"x"}, "unknown argument \"x\""},
      {{"--summary", "-h"}, "unknown argument \"-h\""},
      {{"--gaps"}, "--gaps takes a whole number of hours from 1 to 999999999"},
      {{"--gaps", "0"}, "--gaps takes a whole number of hours from 1 to 999999999, not \"0\""},
      {{"--gaps", "-5"}, "--gaps takes a whole number of hours from 1 to 999999999, not \"-5\""},
      {{"--gaps", "2.5"}, "--gaps takes a whole number of hours from 1 to 999999999, not \"2.5\""},
      {{"--gaps", "+5"}, "--gaps takes a whole number of hours from 1 to 999999999, not \"+5\""},
      {{"--gaps=1e3"}, "--gaps takes a whole number of hours from 1 to 999999999, not \"1e3\""},
      {{"--gaps", "1000000000"},
       "--gaps takes a whole number of hours from 1 to 999999999, not \"1000000000\""},
      {{"--gaps="}, "--gaps takes a whole number of hours from 1 to 999999999, not \"\""},
      {{"--by"}, "--by takes day, week, month or quarter"},
      {{"--by", "year"}, "--by takes day, week, month or quarter, not \"year\""},
      {{"--by=Month"}, "--by takes day, week, month or quarter, not \"Month\""},
  };
  for (const Refused& r : refused) {
    ProgramRun run = Run(CheckWith(r.arguments));
    EXPECT_EQ(run.status, 2);
    // A refused argument ends the check before it reports, so standard output stays empty.
    EXPECT_EQ(run.console, "");
    // The runner may add lines of its own (wine's) to standard error.
    EXPECT_NE(run.errors.find("vantrimoleks-check: " + r.problem + "\r\nUsage: vantrimoleks-check"),
              std::string::npos)
        << run.errors;
  }
  // No data file to read: no figures.
  WriteBytes("Vantrimoleks.ini", Control("20090301", "20101031", "1-3"));
  // The folder holds just the control file at this point. WriteYears adds the data files further
  // down, so this run has to come before it.
  ProgramRun none = Run(CheckWith({"--summary"}));
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.console.find("\r\nSummary: no data file of the period was read, so there are "
                              "no figures.\r\nResult: 2 errors"),
            std::string::npos)
      << none.console;
  // --gaps and --by imply --summary, and a value may follow an "=".
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini", Control("20090301", "20101031", "1, 5-6"));
  for (auto arguments :
       {std::vector<std::string>{"--gaps", "3"}, std::vector<std::string>{"--gaps=3"},
        std::vector<std::string>{"--by", "month"}}) {
    ProgramRun run = Run(CheckWith(arguments));
    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_NE(run.console.find("\r\nSummary of the period's output cells:\r\n"), std::string::npos)
        << run.console;
  }
  // Column 6 of the sample data has one gap of 3 hours, column 5 none.
  const std::string listed = Run(CheckWith({"--gaps=3"})).console;
  // The title of column 6 follows at once, which shows that nothing is listed for column 5.
  // Likewise the map's title right after the one gap below shows that column 6 has no other. The
  // counts 283 and 273 hold only as long as WriteYears gives the same data.
  EXPECT_NE(listed.find(Block({"         283 gaps of missing hours, none of 3 hours or more",
                               "    6  T_air_10m"})),
            std::string::npos)
      << listed;
  EXPECT_NE(
      listed.find(Block({"         273 gaps of missing hours, 1 of 3 hours or more:",
                         "             3 hours  2010-06-10 09:00 to 2010-06-10 11:00",
                         "Coverage: present cells of each month (not -99, absent or empty)"})),
      std::string::npos)
      << listed;
  // The summary informs: it changes no exit status, and no file.
  WriteBytes("Vantrimoleks.ini", Control("20090301", "20101031", "1-3"));
  // A snapshot of the folder before the two runs. Comparing it afterwards shows that they neither
  // wrote "out.txt" nor changed the data.
  const auto files = FilesExcept("");
  EXPECT_EQ(Run(CheckWith({"--summary"})).status, 0);
  EXPECT_EQ(Run(CheckWith({"--gaps", "1", "--by", "quarter"})).status, 0);
  EXPECT_EQ(FilesExcept(""), files);
}

}  // namespace
