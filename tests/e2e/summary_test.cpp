// End-to-end cases of the check's figures: the missing share, --summary's
// figures of each output column and its coverage map, on small folders of
// known contents and against a plain reading of the sample data; and the
// check's options.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <regex>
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

// The lines of the figures and the map, from the summary's title to the
// result, each fit 79 console columns.
void ExpectWithin79Columns(const std::vector<std::string>& lines) {
  auto from = std::find(lines.begin(), lines.end(), "Summary of the period's output cells:");
  EXPECT_NE(from, lines.end());
  for (auto line = from; line != lines.end() && line->rfind("Result:", 0) != 0; ++line) {
    EXPECT_LE(Columns(*line), 79u) << *line;
  }
}

class EndToEndSummary : public EndToEnd {};

TEST_F(EndToEndSummary, GivesTheFiguresAndTheMapOfSmallFolders) {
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
       {"    6  D", "         0 cells -99, 745 absent, 8.5 % missing",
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
         if (month > 4) return cells;  // past the period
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
    std::vector<std::string> lines = CrLfLinesOf(run.console);
    for (const std::string& line : c.lines) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end())
          << "lacks: " << line << "\n"
          << run.console;
    }
    ExpectWithin79Columns(lines);
  }
}

TEST_F(EndToEndSummary, EndsAGapAtAYearWhoseDataFileIsMissing) {
  // 20 hours -99 at the end of 2009 and 15 at the start of 2011; the file of
  // 2010 is missing, so that nothing is known of the hours between.
  const Cells cells = [](int year, int hour) {
    auto line = PlainCells(year, hour);
    if ((year == 2009 && hour > 8740) || (year == 2011 && hour <= 15)) line[2] = "-99";
    return line;
  };
  WriteYear(2009, cells);
  WriteYear(2011, cells);
  WriteBytes("Vantrimoleks.ini", Control("20091201", "20110131", "3"));
  ProgramRun run = Run(CheckWith({"--summary"}));
  EXPECT_EQ(run.status, 2) << run.console;
  EXPECT_NE(run.console.find("\r\n         longest gap 20 hours, 2009-12-31 04:00 to "
                             "2009-12-31 23:00\r\n"),
            std::string::npos)
      << run.console;
}

TEST_F(EndToEndSummary, RoundsTheMissingShareToATenthOfAPercent) {
  // Of the 8760 hours of 2009: 4 cells -99 are 0.046 %, 5 are 0.057 %, 11
  // are 0.126 %; only a share below 0.05 % is "< 0.1 %".
  WriteYear(2009, [](int year, int hour) {
    auto cells = PlainCells(year, hour);
    if (hour <= 4) cells[2] = "-99";
    if (hour <= 5) cells[3] = "-99";
    if (hour <= 11) cells[4] = "-99";
    return cells;
  });
  WriteBytes("Vantrimoleks.ini", Control("20090101", "20091231", "3-6"));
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
    for (const char* line : {"\r\n         4 cells -99, 0 absent, < 0.1 % missing\r\n",
                             "\r\n         5 cells -99, 0 absent, 0.1 % missing\r\n",
                             "\r\n         11 cells -99, 0 absent, 0.1 % missing\r\n"}) {
      EXPECT_NE(run.console.find(line), std::string::npos) << "lacks: " << line << "\n"
                                                           << run.console;
    }
  }
}

// The figures lines of one column, by a plain reading of the data files in
// the working folder: each line split at its TABs, a number by a regular
// expression, the first smallest, largest and longest gap kept.
std::vector<std::string> ReferenceFigures(int column, int firstYear, int firstHour, int lastYear,
                                          int lastHour) {
  static const std::regex number(R"([+-]?[0-9]+(\.[0-9]*)?([eE][+-]?[0-9]+)?)");
  std::uint64_t minus99 = 0, absent = 0, texts = 0, numbers = 0, hours = 0;
  std::string firstText, smallestCell, largestCell;
  double smallest = 0, largest = 0;
  std::string smallestAt, largestAt, firstTextAt;
  std::uint64_t run = 0, longest = 0;
  std::string runFirst, runLast, gapFirst, gapLast;
  for (int year = firstYear; year <= lastYear; ++year) {
    std::string bytes = ReadBytes("Morvela_" + std::to_string(year) + "_data.xls");
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size();) {
      std::size_t end = bytes.find("\r\n", at);
      lines.push_back(bytes.substr(at, end - at));
      at = end + 2;
    }
    int from = year == firstYear ? firstHour : 1;
    int to = year == lastYear ? lastHour : HoursOf(year);
    for (int hour = from; hour <= to; ++hour) {
      ++hours;
      std::vector<std::string> cells;
      std::string line = static_cast<std::size_t>(hour) < lines.size() ? lines[hour] : "";
      bool present = static_cast<std::size_t>(hour) < lines.size();
      for (std::size_t at = 0; present;) {
        std::size_t tab = line.find('\t', at);
        cells.push_back(line.substr(at, tab - at));
        if (tab == std::string::npos) break;
        at = tab + 1;
      }
      const std::string at = Shown(year, hour);
      if (static_cast<std::size_t>(column) > cells.size() || cells[column - 1] == "-99") {
        (static_cast<std::size_t>(column) > cells.size() ? absent : minus99)++;
        if (run++ == 0) runFirst = at;
        runLast = at;
        continue;
      }
      if (run > longest) longest = run, gapFirst = runFirst, gapLast = runLast;
      run = 0;
      const std::string& cell = cells[column - 1];
      if (!std::regex_match(cell, number)) {
        if (texts++ == 0) firstText = cell, firstTextAt = at;
        continue;
      }
      double value = std::strtod(cell.c_str(), nullptr);
      if (numbers++ == 0 || value < smallest)
        smallest = value, smallestCell = cell, smallestAt = at;
      if (numbers == 1 || value > largest) largest = value, largestCell = cell, largestAt = at;
    }
  }
  if (run > longest) longest = run, gapFirst = runFirst, gapLast = runLast;
  char share[32];
  std::snprintf(share, sizeof share, "%.1f",
                100.0 * static_cast<double>(minus99 + absent) / static_cast<double>(hours));
  std::vector<std::string> lines = {"         " + std::to_string(minus99) + " cells -99, " +
                                    std::to_string(absent) + " absent, " + share + " % missing"};
  if (numbers == 0) {
    lines.push_back("         text: no cell is a number, the first " + firstTextAt + " \"" +
                    firstText + "\"");
  } else {
    if (texts > 0) {
      lines.push_back("         " + std::to_string(texts) + " cells no number, the first " +
                      firstTextAt + " \"" + firstText + "\"");
    }
    lines.push_back("         smallest \"" + smallestCell + "\" at " + smallestAt);
    lines.push_back("         largest  \"" + largestCell + "\" at " + largestAt);
  }
  lines.push_back(longest == 0 ? "         no missing hour"
                               : "         longest gap " + std::to_string(longest) + " hours, " +
                                     gapFirst + " to " + gapLast);
  return lines;
}

TEST_F(EndToEndSummary, GivesTheFiguresOfAPlainReadingOfTheData) {
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini", Control("20090301", "20101031", "1-8, 20, 40"));
  ProgramRun run = Run(CheckWith({"--summary"}));
  EXPECT_EQ(run.status, 0) << run.console;
  const std::string console = run.console;
  for (int column : {1, 2, 3, 4, 5, 6, 7, 8, 20, 40}) {
    std::string expected;
    for (const std::string& line :
         ReferenceFigures(column, 2009, HourAt(2009, 3, 1, 0), 2010, HourAt(2010, 10, 31, 23))) {
      expected += line + "\r\n";
    }
    const std::string title = std::to_string(column) + "  Var";
    std::size_t at = console.find("Summary of the period's output cells:");
    ASSERT_NE(at, std::string::npos) << console;
    EXPECT_NE(console.find(expected, at), std::string::npos) << "column " << column << ":\n"
                                                             << expected << "\n"
                                                             << console;
  }
}

TEST_F(EndToEndSummary, ComparesNumbersBeyondADoublesRangeExactly) {
  // Each too large for a double, which gives the first two the same
  // infinity: the largest is the second.
  WriteYear(2009, [](int year, int hour) {
    auto cells = PlainCells(year, hour);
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
    EXPECT_LE(run.peakKiB, BaselinePeakKiB() + 16 * 1024);
  }
}

TEST_F(EndToEndSummary, TakesNoSignAloneAndNoEmptyCellForANumber) {
  // Column D holds numbers from 1 on, and now and then a cell that only
  // begins like one, or none: with a TAB and with another delimiter, each
  // is a cell of no number, and the smallest stays 1e0.
  WriteYear(2009, [](int year, int hour) {
    auto cells = PlainCells(year, hour);
    const char* odd[] = {"-", "", "+", ".", "-.", "e5"};
    if (hour >= 1500 && hour % 100 < 6) cells[5] = odd[hour % 100];
    return cells;
  });
  for (const char* delimiter : {"(\t)", "(;)"}) {
    SCOPED_TRACE(delimiter);
    std::string control = Control("20090301", "20091231", "6");
    control.replace(control.find("(\t)"), 3, delimiter);
    WriteBytes("Vantrimoleks.ini", control);
    ProgramRun run = Run(CheckWith({"--summary"}));
    std::string expected;
    for (const std::string& line :
         ReferenceFigures(6, 2009, HourAt(2009, 3, 1, 0), 2009, HourAt(2009, 12, 31, 23))) {
      expected += line + "\r\n";
    }
    EXPECT_NE(expected.find("         smallest \"1e0\" at "), std::string::npos) << expected;
    EXPECT_NE(run.console.find("\r\n    6  D\r\n" + expected), std::string::npos)
        << expected << "\n"
        << run.console;
  }
}

TEST_F(EndToEndSummary, MapsMonthsOrQuartersWithin79Columns) {
  struct Case {
    const char* first;
    const char* last;
    const char* title;  // the map's first line
    std::string ruler;
    std::string row;  // of column 3
  } cases[] = {
      {"20090301", "20101031",
       "Coverage: present cells of each month of the period, -99 and absent ones not",
       std::string(20, ' ') + "2009      2010", "    3 A             " + std::string(20, '#')},
      {"20040101", "20141231",
       "Coverage: present cells of each quarter of the period, -99 and absent ones not",
       std::string(20, ' ') + "2004200520062007200820092010201120122013"
                              "2014",
       "    3 A             " + std::string(44, '#')},
      {"20090201", "20131130",
       "Coverage: present cells of each month of the period, -99 and absent ones not",
       std::string(20, ' ') + "2009       2010        2011        2012        2013",
       "    3 A             " + std::string(58, '#')},
      // 59 months fill the 59 characters of a row: the widest map by month.
      {"20090201", "20131231",
       "Coverage: present cells of each month of the period, -99 and absent ones not",
       std::string(20, ' ') + "2009       2010        2011        2012        2013",
       "    3 A             " + std::string(59, '#')},
      {"20090201", "20140131",
       "Coverage: present cells of each quarter of the period, -99 and absent ones not",
       std::string(20, ' ') + "200920102011201220132014",
       "    3 A             " + std::string(21, '#')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first + std::string(" to ") + c.last);
    TempFolder folder;
    for (int year = std::atoi(std::string(c.first, 4).c_str());
         year <= std::atoi(std::string(c.last, 4).c_str()); ++year) {
      WriteYear(year, PlainCells);
    }
    WriteBytes("Vantrimoleks.ini", Control(c.first, c.last, "1-6"));
    ProgramRun run = RunProgramIn(folder.path(), CheckWith({"--summary"}));
    std::vector<std::string> lines = CrLfLinesOf(run.console);
    auto title = std::find(lines.begin(), lines.end(), c.title);
    ASSERT_NE(title, lines.end()) << run.console;
    ASSERT_GT(lines.end() - title, 5) << run.console;
    EXPECT_EQ(title[2], c.ruler);
    EXPECT_EQ(title[5], c.row);
    ExpectWithin79Columns(lines);
  }
}

// The console of the check with `arguments` where standard output is a
// pseudo-terminal whose locale is `locale`.
std::string ConsoleOnATerminal(const std::string& folder, const std::string& locale,
                               const std::vector<std::string>& arguments) {
  RunOptions options = CheckWith(arguments);
  options.output = StandardOutput::kTerminal;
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
    EXPECT_NE(run.console.find(row + std::string(20, '#') + "\r\n"), std::string::npos)
        << run.console;
    EXPECT_EQ(run.console.find(full), std::string::npos) << run.console;
  }
  if (ProgramIsWindowsBuild()) {
    // Its console window shows blocks whatever the locale, which sets only
    // what wine writes to the terminal (console_names_test.cpp).
    GTEST_SKIP() << "a console window of Windows takes no locale";
  }
  std::string blocks;
  for (int i = 0; i < 20; ++i) blocks += full;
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
  EXPECT_EQ(help.console.rfind("Usage: vantrimoleks-check [--summary] [--ascii | --blocks]\r\n", 0),
            0u)
      << help.console;
  EXPECT_NE(help.console.find("  --ascii    the map in the characters # + - ."), std::string::npos);
  ProgramRun version = Run(CheckWith({"--version"}));
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(std::regex_match(version.console,
                               std::regex("vantrimoleks-check [0-9]+\\.[0-9]+\\.[0-9]+\r\n")))
      << version.console;
  for (auto arguments : {std::vector<std::string>{"--sumary"}, std::vector<std::string>{"x"},
                         std::vector<std::string>{"--summary", "-h"}}) {
    ProgramRun refused = Run(CheckWith(arguments));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.console, "");
    // The runner may add lines of its own (wine's) to standard error.
    EXPECT_NE(refused.errors.find("vantrimoleks-check: unknown argument \"" + arguments.back() +
                                  "\"\r\nUsage: vantrimoleks-check"),
              std::string::npos)
        << refused.errors;
  }
  // No data file to read: no figures.
  WriteBytes("Vantrimoleks.ini", Control("20090301", "20101031", "1-3"));
  ProgramRun none = Run(CheckWith({"--summary"}));
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.console.find("\r\nSummary: no data file of the period was read, so there are "
                              "no figures.\r\nResult: 2 errors"),
            std::string::npos)
      << none.console;
  // The summary informs: it changes no exit status, and no file.
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini", Control("20090301", "20101031", "1-3"));
  const auto files = FilesExcept("");
  EXPECT_EQ(Run(CheckWith({"--summary"})).status, 0);
  EXPECT_EQ(FilesExcept(""), files);
}

}  // namespace
