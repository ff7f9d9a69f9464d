/*
 * Feeds cells to the noting functions and checks what the figures then hold: the count of each
 * kind, the bits of missing hours, the smallest and largest as written, and the exact order of
 * numbers a double cannot tell apart. The tests that note cells start figures for a period and,
 * for each hour, call NoteHour first, because the bit it returns is what NoteCell or NoteAbsent
 * sets for a missing cell. They ask for the full figures, without which present values are neither
 * counted nor compared.
 */
#include "summary/cell_figures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Digits are needed on one side of the point at least, and after an exponent letter. "-99" is a
// number here: NoteCell sorts it out as missing before the number's form matters.
TEST(IsNumber, TakesASignDigitsWithADotOrADotAndDigitsAndAnExponent) {
  struct Case {
    const char* cell;
    bool number;
  } cases[] = {
      {"0", true},     {"-99", true},    {"-99.0", true}, {"+5", true},         {"12.", true},
      {"12.50", true}, {"1e5", true},    {"1E-5", true},  {"-3.2e+07", true},   {".5", true},
      {"+.5", true},   {"-.5e3", true},  {"5.e3", true},  {"", false},          {".", false},
      {"-", false},    {"-.", false},    {".e5", false},  {"1.2.3", false},     {"1e", false},
      {"1e+", false},  {"e5", false},    {"1,5", false},  {" 1", false},        {"1 ", false},
      {"NaN", false},  {"nan", false},   {"inf", false},  {"-Infinity", false}, {"0x1A", false},
      {"--1", false},  {"1e5.0", false}, {"N/A", false},  {"..5", false},       {"5..", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsNumber(c.cell), c.number) << '"' << c.cell << '"';
}

// The kind that noting `cell` alone gives.
std::string KindOf(const std::string& cell) {
  // Hour 1 begins the period, so its bit has index 0, which is the one read below.
  PeriodFigures figures = StartFigures(1, true, {2009, 1}, {2009, 24});
  const HourPlace place{2009, 1};
  NoteCell(figures, 0, cell, place, NoteHour(figures, place));
  const ColumnFigures& column = figures.columns[0];
  // NoteCell raises exactly one of these four counts; `absent` is left out because only the
  // functions for lacking cells raise it.
  const int kinds = static_cast<int>(column.minus99 + column.empty + column.texts + column.numbers);
  if (kinds != 1) return "counted " + std::to_string(kinds) + " times";
  // The bit is set in a step apart from the count, so a kind that is counted right but leaves its
  // hour wrong shows as a text of its own.
  const bool missing = IsMissingHour(figures, column, 0);
  if (column.minus99 == 1) return missing ? "-99" : "-99, not missing";
  if (column.empty == 1) return missing ? "empty" : "empty, not missing";
  if (missing) return "present, but missing";
  return column.numbers == 1 ? "number" : "text";
}

// Missing goes by the text, not the value: "-99.0" and "-099" equal -99 but are numbers, and a
// blank beside -99 makes it text.
TEST(NoteCell, TellsMinus99EmptyNumbersAndText) {
  struct Case {
    // A std::string, so that the case of "-99" with a NUL after it keeps all 4 bytes; as a plain C
    // string it would end at the NUL and count as -99.
    std::string cell;
    const char* kind;
  } cases[] = {
      {"-99", "-99"},
      {"", "empty"},
      {"5", "number"},
      {".5", "number"},
      {"5.", "number"},
      {"+3", "number"},
      {"1e3", "number"},
      {"-.25", "number"},
      {"-99.0", "number"},
      {"-099", "number"},
      {" -99", "text"},
      {"-99 ", "text"},
      {"0x1A", "text"},
      {"inf", "text"},
      {"nan", "text"},
      {"1,5", "text"},
      {"N/A", "text"},
      {" ", "text"},
      {"\r", "text"},
      {".", "text"},
      {"-", "text"},
      {"1e", "text"},
      {"-9", "number"},
      {"-999", "number"},
      {std::string("-99\0", 4), "text"},
  };
  for (const Case& c : cases) EXPECT_EQ(KindOf(c.cell), c.kind) << '"' << c.cell << '"';
}

TEST(NoteCell, CountsTheThreeKindsOfMissingApartAndSetsTheirHours) {
  // Hours 1 to 6 of 2009: 5, -99, empty, absent, -99, 7.
  PeriodFigures figures = StartFigures(1, true, {2009, 1}, {2009, 8});
  // A null pointer stands for a cell the line lacks, "" for one that is there but empty.
  const char* cells[] = {"5", "-99", "", nullptr, "-99", "7"};
  for (std::uint64_t hour = 1; hour <= 6; ++hour) {
    const HourPlace place{2009, hour};
    const PeriodHour bit = NoteHour(figures, place);
    if (cells[hour - 1] == nullptr) {
      NoteAbsent(figures, 0, bit);
    } else {
      NoteCell(figures, 0, cells[hour - 1], place, bit);
    }
  }
  // Hours 7 and 8 past the file's end.
  NoteAbsentHours(figures, 2009, 7, 8);
  const ColumnFigures& column = figures.columns[0];
  EXPECT_EQ(column.minus99, 2u);
  EXPECT_EQ(column.empty, 1u);
  // Hour 4 from the loop, and hours 7 and 8 from NoteAbsentHours, which also adds those two to
  // `hoursNoted`.
  EXPECT_EQ(column.absent, 3u);
  EXPECT_EQ(column.numbers, 2u);
  EXPECT_EQ(figures.hoursNoted, 8u);
  // By index, one less than the hour: index 5 is hour 6, the cell "7".
  const bool missing[] = {false, true, true, true, true, false, true, true};
  for (std::uint64_t index = 0; index < 8; ++index) {
    EXPECT_EQ(IsMissingHour(figures, column, index), missing[index]) << index;
    EXPECT_TRUE(IsNotedHour(figures, index)) << index;
  }
}

TEST(NoteCell, KeepsTheFirstSmallestAndLargest) {
  PeriodFigures figures = StartFigures(1, true, {2009, 1}, {2009, 10});
  // "1e1" has an exponent, so ReadPlainNumber refuses it and NoteOtherValue takes it; "+1.0" is
  // read directly as 10 / 10. Both must end up in one range, compared by value and kept as
  // written.
  const char* cells[] = {"5", "-99", "-99", "5", "1e1", "-99", "-99", "-99", "x", "+1.0"};
  for (std::uint64_t hour = 1; hour <= 10; ++hour) {
    const HourPlace place{2009, hour};
    NoteCell(figures, 0, cells[hour - 1], place, NoteHour(figures, place));
  }
  const ColumnFigures& column = figures.columns[0];
  EXPECT_EQ(column.minus99, 5u);
  EXPECT_EQ(column.texts, 1u);
  EXPECT_EQ(column.numbers, 4u);
  EXPECT_EQ(column.smallestCell, "+1.0");
  EXPECT_EQ(column.largestCell, "1e1");
  EXPECT_EQ(column.smallestAt.hour, 10u);
  EXPECT_EQ(column.largestAt.hour, 5u);
}

TEST(StartFigures, GivesColumnsOfOneCellOneBitmapOfMissingHours) {
  const std::vector<std::int32_t> columns = {5, 3, 5, 333, 3};
  PeriodFigures figures = StartFigures(columns, true, {2004, 1}, {2014, 8760});
  // 11 years of 8760 hours are 96360, and the leap days of 2004, 2008 and 2012 add 72.
  EXPECT_EQ(figures.period.count, 96432u);
  // 96432 / 64 is 1506.75, rounded up so that the last 48 hours have a word too.
  EXPECT_EQ(figures.words, 1507u);
  // Five output columns take only three different cells (5, 3 and 333), and columns of one cell
  // miss the same hours.
  EXPECT_EQ(figures.missing.size(), 3 * figures.words);
  EXPECT_EQ(figures.columns[0].missingFrom, figures.columns[2].missingFrom);
  EXPECT_EQ(figures.columns[1].missingFrom, figures.columns[4].missingFrom);
  EXPECT_NE(figures.columns[0].missingFrom, figures.columns[1].missingFrom);
  EXPECT_NE(figures.columns[3].missingFrom, figures.columns[1].missingFrom);
  // Without the summary's figures, no bitmap of missing hours.
  EXPECT_TRUE(StartFigures(columns, false, {2004, 1}, {2014, 8760}).missing.empty());
}

}  // namespace

namespace {

// The smallest and the largest of `cells`, noted in order.
std::pair<std::string, std::string> RangeOf(const std::vector<std::string>& cells) {
  // Cell i is noted at hour i + 1, so a list may hold up to 100 cells.
  PeriodFigures figures = StartFigures(1, true, {2009, 1}, {2009, 100});
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const HourPlace place{2009, i + 1};
    NoteCell(figures, 0, cells[i], place, NoteHour(figures, place));
  }
  return {figures.columns[0].smallestCell, figures.columns[0].largestCell};
}

TEST(NoteCell, ComparesNumbersByTheirValues) {
  using Range = std::pair<std::string, std::string>;
  EXPECT_EQ(RangeOf({"-5.25", "-5.5", "-5.3", "3"}), Range("-5.5", "3"));
  // The second cell rounds to the same double as "0.1", which stays the largest because an equal
  // value within a double's range does not replace it.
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

// Cells here share a double, infinity or 0, with others of their list, so the comparison falls to
// NoteTiedNumber. A plain "0" after "1e-400" equals its double and is still smaller. The two
// exponents of twenty digits both count as 10^17, which leaves the digits 1 and 2 to decide.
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
    for (const char* cell : c.cells) {
      const HourPlace place{2009, hour++};
      NoteCell(figures, 0, cell, place, NoteHour(figures, place));
    }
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
    // Comparing neighbours is enough for an ascending list. "1.5" and "15e-1" both come to 0.15
    // times 10^1, and "0" and "-0.0" both have sign 0, so these pairs give 0; the others must give
    // exactly -1, not just a negative number.
    const int order = CompareExact(ExactOf(numbers[i]), ExactOf(numbers[i + 1]));
    const bool equal = (numbers[i] == "0" && numbers[i + 1] == "-0.0") ||
                       (numbers[i] == "1.5" && numbers[i + 1] == "15e-1");
    EXPECT_EQ(order, equal ? 0 : -1) << numbers[i] << " " << numbers[i + 1];
  }
}
