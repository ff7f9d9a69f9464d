#include "summary/cell_figures.h"

#include <gtest/gtest.h>

#include "summary/coverage_map.h"

namespace {

TEST(IsNumber, TakesASignDigitsOneDotAndAnExponent) {
  struct Case {
    const char* cell;
    bool number;
  } cases[] = {
      {"0", true},     {"-99", true},  {"-99.0", true}, {"+5", true},       {"12.", true},
      {"12.50", true}, {"1e5", true},  {"1E-5", true},  {"-3.2e+07", true}, {"", false},
      {".5", false},   {"-", false},   {"+.5", false},  {"1.2.3", false},   {"1e", false},
      {"1e+", false},  {"e5", false},  {"1,5", false},  {" 1", false},      {"1 ", false},
      {"NaN", false},  {"inf", false}, {"0x1A", false}, {"--1", false},     {"1e5.0", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsNumber(c.cell), c.number) << '"' << c.cell << '"';
}

TEST(HourShown, GivesTheDateAndHourOfTheLinesPlaceInTheYear) {
  EXPECT_EQ(HourShown({2009, 1}), "2009-01-01 00:00");
  EXPECT_EQ(HourShown({2009, 24}), "2009-01-01 23:00");
  EXPECT_EQ(HourShown({2009, 1417}), "2009-03-01 00:00");
  EXPECT_EQ(HourShown({2008, 1417}), "2008-02-29 00:00");
  EXPECT_EQ(HourShown({2008, 8784}), "2008-12-31 23:00");
}

TEST(ShareCharacter, HasFiveClasses) {
  struct Case {
    std::uint64_t present, hours;
    const char* ascii;
    const char* blocks;
  } cases[] = {
      {744, 744, "#", "\xE2\x96\x88"}, {743, 744, "+", "\xE2\x96\x93"},
      {648, 720, "+", "\xE2\x96\x93"}, {647, 720, "-", "\xE2\x96\x92"},
      {360, 720, "-", "\xE2\x96\x92"}, {359, 720, ".", "\xE2\x96\x91"},
      {1, 720, ".", "\xE2\x96\x91"},   {0, 720, " ", " "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShareCharacter(c.present, c.hours, false), c.ascii) << c.present << "/" << c.hours;
    EXPECT_EQ(ShareCharacter(c.present, c.hours, true), c.blocks) << c.present << "/" << c.hours;
  }
}

TEST(NoteCell, KeepsTheFirstSmallestAndLargestAndTheLongestGap) {
  PeriodFigures figures = StartFigures(1, true, {2009, 1}, {2009, 10});
  const char* cells[] = {"5", "-99", "-99", "5", "1e1", "-99", "-99", "-99", "x", "+1.0"};
  for (std::uint64_t hour = 1; hour <= 10; ++hour) {
    NoteCell(figures, 0, cells[hour - 1], {2009, hour}, 0);
  }
  EndGaps(figures);
  const ColumnFigures& column = figures.columns[0];
  EXPECT_EQ(column.minus99, 5u);
  EXPECT_EQ(column.texts, 1u);
  EXPECT_EQ(column.numbers, 4u);
  EXPECT_EQ(column.smallestCell, "+1.0");
  EXPECT_EQ(column.largestCell, "1e1");
  EXPECT_EQ(column.longestGap, 3u);
  EXPECT_EQ(column.gapFirst.hour, 6u);
  EXPECT_EQ(column.gapLast.hour, 8u);
  EXPECT_EQ(column.presentByMonth[0], 5u);
  EXPECT_EQ(figures.hoursByMonth[0], 10u);
}

}  // namespace

namespace {

// The smallest and the largest of `cells`, noted in order.
std::pair<std::string, std::string> RangeOf(const std::vector<std::string>& cells) {
  PeriodFigures figures = StartFigures(1, true, {2009, 1}, {2009, 100});
  for (std::size_t i = 0; i < cells.size(); ++i) {
    NoteCell(figures, 0, cells[i], {2009, i + 1}, 0);
  }
  return {figures.columns[0].smallestCell, figures.columns[0].largestCell};
}

TEST(NoteCell, ComparesNumbersByTheirValues) {
  using Range = std::pair<std::string, std::string>;
  EXPECT_EQ(RangeOf({"-5.25", "-5.5", "-5.3", "3"}), Range("-5.5", "3"));
  EXPECT_EQ(RangeOf({"0.1", "0.10000000000000001", "0.09999999999999999"}),
            Range("0.09999999999999999", "0.1"));
  EXPECT_EQ(RangeOf({"2", "1e1", "9.5", "+10.5", "1E-3"}), Range("1E-3", "+10.5"));
  EXPECT_EQ(RangeOf({"123456789012345", "1234567890123456789", "-1e400", "5"}),
            Range("-1e400", "1234567890123456789"));
  EXPECT_EQ(RangeOf({"7.", "-0", "007.5"}), Range("-0", "007.5"));
  EXPECT_EQ(RangeOf({"-5", "-3.5", "-4"}), Range("-5", "-3.5"));
  // 16 digits: rounded once, as the decimal value, not as an integer first.
  EXPECT_EQ(RangeOf({"91399620.84340796", "91399620.84340797"}),
            Range("91399620.84340796", "91399620.84340797"));
  // Text that begins as a number stays text.
  EXPECT_EQ(RangeOf({"5", "9x", "-3e", "1.5.", "-7e1.0", "2"}), Range("2", "5"));
}

}  // namespace

TEST(NoteCell, ComparesNumbersBeyondADoublesRangeExactly) {
  struct Case {
    std::vector<const char*> cells;
    const char* smallest;
    const char* largest;
  } cases[] = {
      {{"1e399", "2e400", "-2e400"}, "-2e400", "2e400"},
      {{"2e400", "1e399", "-1e399", "-2e400"}, "-2e400", "2e400"},
      {{"5", "1e400", "10e399", "2E400"}, "5", "2E400"},
      // Too close to 0 for a double: below or above a plain 0.
      {{"0.0", "1e-400", "-1e-400"}, "-1e-400", "1e-400"},
      {{"1e-400", "0", "2e-401"}, "0", "1e-400"},
      {{"-3e-500", "-3.5e-500", "0.0"}, "-3.5e-500", "0.0"},
      // Digits of a double's precision and more.
      {{"1.00000000000000000000000000001e400", "1e400"},
       "1e400",
       "1.00000000000000000000000000001e400"},
      {{"1e99999999999999999999", "2e99999999999999999999"},
       "1e99999999999999999999",
       "2e99999999999999999999"},
  };
  for (const Case& c : cases) {
    PeriodFigures figures = StartFigures(1, true, {2009, 1}, {2009, 10});
    std::uint64_t hour = 1;
    for (const char* cell : c.cells) NoteCell(figures, 0, cell, {2009, hour++}, 0);
    EXPECT_EQ(figures.columns[0].smallestCell, c.smallest) << c.cells.front();
    EXPECT_EQ(figures.columns[0].largestCell, c.largest) << c.cells.front();
  }
}

TEST(ExactOf, OrdersNumbersByTheirText) {
  const char* ascending[] = {"-2e400", "-1e399", "-1.5",  "-0.05", "-1e-400", "0", "-0.0",
                             "1e-400", "0.05",   "5e-2.", "1.5",   "15e-1",   "2", "1e399"};
  // 5e-2. is no number; the list holds only numbers otherwise.
  std::vector<std::string> numbers;
  for (const char* cell : ascending) {
    if (IsNumber(cell)) numbers.push_back(cell);
  }
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
    const int order = CompareExact(ExactOf(numbers[i]), ExactOf(numbers[i + 1]));
    const bool equal = (numbers[i] == "0" && numbers[i + 1] == "-0.0") ||
                       (numbers[i] == "1.5" && numbers[i + 1] == "15e-1");
    EXPECT_EQ(order, equal ? 0 : -1) << numbers[i] << " " << numbers[i + 1];
  }
}
