// End-to-end cases of the check's figures: the missing share, --summary's
// figures of each output column and its coverage map, on small folders of
// known contents and against a plain reading of the sample data; and the
// check's options.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/program_run.h"
#include "tests/test_support.h"

namespace {

// Hours of each month of `year`, with the leap rule of the data files.
int MonthHours(int year, int month) {
  const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return 24 * (days[month - 1] + (month == 2 && year % 4 == 0 ? 1 : 0));
}

int HoursOf(int year) { return year % 4 == 0 ? 8784 : 8760; }

// The month (1 to 12) and "YYYY-MM-DD HH:00" of hour `hour` (from 1) of
// `year`.
int MonthOf(int year, int hour) {
  int month = 1;
  for (int left = hour - 1; left >= MonthHours(year, month); ++month)
    left -= MonthHours(year, month);
  return month;
}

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
  int hour = 0;
  for (int m = 1; m < month; ++m) hour += MonthHours(year, m);
  return hour + (day - 1) * 24 + clock + 1;
}

// The cells of a data line: Date, Time, A, B, C, D.
using Cells = std::function<std::vector<std::string>(int year, int hour)>;

std::vector<std::string> PlainCells(int year, int hour) {
  return {Shown(year, hour).substr(0, 10),  Shown(year, hour).substr(11),
          std::to_string(hour % 50) + ".5", std::to_string(hour % 7),
          std::to_string(hour % 90),        "1e" + std::to_string(hour % 3)};
}

// Writes the data file of `year` with cells from `cells`; a line of no
// cells ends the file there.
void WriteYear(int year, const Cells& cells) {
  std::string bytes = "Date\tTime\tA\tB\tC\tD\r\n";
  for (int hour = 1; hour <= HoursOf(year); ++hour) {
    std::vector<std::string> line = cells(year, hour);
    if (line.empty()) break;
    for (std::size_t i = 0; i < line.size(); ++i) bytes += (i ? "\t" : "") + line[i];
    bytes += "\r\n";
  }
  WriteBytes("Morvela_" + std::to_string(year) + "_data.xls", bytes);
}

std::string Control(const std::string& first, const std::string& last, const std::string& columns) {
  return CrLfLines({"=== CONTROL LINES ===", first, last, columns, "(\t)", "(?)", "out.txt"});
}

RunOptions CheckWith(std::vector<std::string> arguments) {
  RunOptions options = InputOf("");
  options.check = true;
  options.arguments = std::move(arguments);
  return options;
}

// Console columns of a line: its UTF-8 characters.
std::size_t Columns(const std::string& line) {
  std::size_t count = 0;
  for (char byte : line) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

std::vector<std::string> LinesOf(const std::string& console) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < console.size();) {
    std::size_t end = console.find("\r\n", at);
    if (end == std::string::npos) end = console.size();
    lines.push_back(console.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// The lines of the figures and the map, from the summary's title to the
// result, each fit 79 console columns.
void ExpectWithin79Columns(const std::vector<std::string>& lines) {
  auto from = std::find(lines.begin(), lines.end(), "Summary of the period's output cells:");
  EXPECT_NE(from, lines.end());
  for (auto line = from; line != lines.end() && line->rfind("Result:", 0) != 0; ++line) {
    EXPECT_LE(Columns(*line), 79u) << *line;
  }
}

class Summary : public EndToEnd {};

TEST_F(Summary, GivesTheFiguresAndTheMapOfSmallFolders) {
  struct Case {
    const char* what;
    std::string first, last;  // days of the period
    std::string columns;
    Cells cells;
    std::vector<std::string> lines;  // each a whole line of the report
  } cases[] = {
      {"a gap of 30 hours across a year's end",
       "20091201",
       "20100131",
       "3",
       [](int year, int hour) {
         auto cells = PlainCells(year, hour);
         if ((year == 2009 && hour > 8745) || (year == 2010 && hour <= 15)) cells[2] = "-99";
         return cells;
       },
       {"      3  A                2.0 % missing", "         30 cells -99, 0 absent, 2.0 % missing",
        "         longest gap 30 hours, 2009-12-31 09:00 to 2010-01-01 14:00",
        "                     2010", "    3 A             ++"}},
      {"a column all missing and one with a text cell",
       "20090301",
       "20090331",
       "4-5",
       [](int year, int hour) {
         auto cells = PlainCells(year, hour);
         cells[3] = "-99";
         if (hour == HourAt(2009, 3, 5, 6)) cells[4] = "n/a";
         if (hour == HourAt(2009, 3, 7, 1)) cells[4] = "-99.0";
         return cells;
       },
       {"      4  B                100.0 % missing", "      5  C                0.0 % missing",
        "         744 cells -99, 0 absent, 100.0 % missing", "         no cell present",
        "         longest gap 744 hours, 2009-03-01 00:00 to 2009-03-31 23:00",
        "         1 cell no number, the first 2009-03-05 06:00 \"n/a\"",
        "         smallest \"-99.0\" at 2009-03-07 01:00",
        "         largest  \"89\" at "
        "2009-03-01 22:00",
        "         no missing hour", "    4 B", "    5 C             #"}},
      {"a line shorter than the others, and a file that ends early",
       "20090101",
       "20091231",
       "6",
       [](int year, int hour) {
         auto cells = PlainCells(year, hour);
         if (hour == 100) cells.resize(4);
         if (hour > HourAt(2009, 12, 1, 0) - 1) cells.clear();
         return cells;
       },
       {"         0 cells -99, 745 absent, 8.5 % missing",
        "         smallest \"1e0\" at 2009-01-01 02:00",
        "         longest gap 744 hours, 2009-12-01 00:00 to 2009-12-31 23:00",
        "    6 D             +##########"}},
      {"a period that starts and ends inside a month",
       "20090315",
       "20090415",
       "3",
       [](int year, int hour) {
         auto cells = PlainCells(year, hour);
         if (hour >= HourAt(2009, 3, 15, 0) && hour < HourAt(2009, 3, 21, 0)) cells[2] = "-99";
         return cells;
       },
       {"      3  A                18.8 % missing", "    3 A             -#"}},
      {"a leap year's February",
       "20080201",
       "20080229",
       "3",
       [](int year, int hour) {
         auto cells = PlainCells(year, hour);
         if (hour >= HourAt(2008, 2, 29, 0) && hour <= HourAt(2008, 2, 29, 23)) cells[2] = "-99";
         return cells;
       },
       {"         longest gap 24 hours, 2008-02-29 00:00 to 2008-02-29 23:00",
        "                    2008", "    3 A             +"}},
      {"each threshold of the map",
       "20090101",
       "20090430",
       "3-4",
       [](int year, int hour) {
         auto cells = PlainCells(year, hour);
         // Missing hours from each month's start: A 1, 337, 372, 72; B 744, 0, 75, 361.
         const int a[] = {1, 337, 372, 72};
         const int b[] = {744, 0, 75, 361};
         int month = MonthOf(year, hour);
         int into = hour - HourAt(year, month, 1, 0);
         if (into < a[month - 1]) cells[2] = "-99";
         if (into < b[month - 1]) cells[3] = "-99";
         return cells;
       },
       {"    3 A             +.-+", "    4 B              #-."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    for (int year = std::atoi(c.first.substr(0, 4).c_str());
         year <= std::atoi(c.last.substr(0, 4).c_str()); ++year) {
      WriteYear(year, c.cells);
    }
    WriteBytes("Vantrimoleks.ini", Control(c.first, c.last, c.columns));
    ProgramRun run = RunProgramIn(folder.path(), CheckWith({"--summary", "--ascii"}));
    std::vector<std::string> lines = LinesOf(run.console);
    for (const std::string& line : c.lines) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end())
          << "lacks: " << line << "\n"
          << run.console;
    }
    ExpectWithin79Columns(lines);
  }
}

}  // namespace
