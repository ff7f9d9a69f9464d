#include "summary/summary.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::string Times(const std::string& text, int count) {
  std::string times;
  for (int i = 0; i < count; ++i) times += text;
  return times;
}

const std::string kUmlaut = "\xC3\xA4";   // ä: two bytes, one column
const std::string kAir = "\xE6\xB0\x97";  // 気: three bytes, two columns

// The figures of one column over the first day of 2009, every cell a text.
PeriodFigures TextFigures(const std::string& firstText) {
  PeriodFigures figures = StartFigures(1, true, {2009, 1}, {2009, 24});
  for (std::uint64_t hour = 1; hour <= 24; ++hour) {
    const HourPlace place{2009, hour};
    NoteCell(figures, 0, hour == 1 ? firstText : "x", place, NoteHour(figures, place));
  }
  return figures;
}

// Figures of one column from 2009-12-01 to 2010-01-31 whose cells `cell`
// gives by the hour's index: "-99", "" or a value; nullptr where the hour
// was not read.
PeriodFigures FiguresOf(const std::function<const char*(std::uint64_t)>& cell) {
  PeriodFigures figures = StartFigures(1, true, {2009, 8017}, {2010, 744});
  for (std::uint64_t index = 0; index < figures.period.count; ++index) {
    const char* text = cell(index);
    if (text == nullptr) continue;
    const HourPlace place = PlaceOf(figures.period, index);
    NoteCell(figures, 0, text, place, NoteHour(figures, place));
  }
  return figures;
}

}  // namespace

TEST(NameShown, CutsALongNameBeforeTheCharacterThatWouldNotFit) {
  struct Case {
    const char* what;
    std::string name, shown;
  } cases[] = {
      {"short", "T_air", "T_air"},
      {"as wide as allowed", std::string(60, 'n'), std::string(60, 'n')},
      {"one column more", std::string(61, 'n'), std::string(57, 'n') + "..."},
      {"two bytes a character", Times(kUmlaut, 61), Times(kUmlaut, 57) + "..."},
      {"two columns a character, cut before one that would not fit", Times(kAir, 31),
       Times(kAir, 28) + "..."},
      {"a control byte as \\xNN", std::string("a\x1B") + "b", "a\\x1Bb"},
  };
  for (const Case& c : cases) EXPECT_EQ(NameShown(c.name, 60), c.shown) << c.what;
}

TEST(ColumnFigureLines, CutsACellInItsQuotesBeforeACharacter) {
  struct Case {
    const char* what;
    std::string cell, shown;
  } cases[] = {
      {"short", "n/a", "\"n/a\""},
      {"as wide as allowed", std::string(24, 'x'), "\"" + std::string(24, 'x') + "\""},
      {"longer", std::string(25, 'x'), "\"" + std::string(24, 'x') + "\"..."},
      {"two bytes a character", Times(kUmlaut, 30), "\"" + Times(kUmlaut, 24) + "\"..."},
      {"two columns a character", Times(kAir, 13), "\"" + Times(kAir, 12) + "\"..."},
      {"two columns across the end", "x" + Times(kAir, 12), "\"x" + Times(kAir, 11) + "\"..."},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = ColumnFigureLines(TextFigures(c.cell), 0, 1, {"A"}, 0);
    ASSERT_GE(lines.size(), 3u) << c.what;
    EXPECT_EQ(lines[2], "         text: no cell is a number, the first 2009-01-01 00:00 " + c.shown)
        << c.what;
  }
}

TEST(ColumnFigureLines, CountsEachKindOfMissingAndTheGapsOfADay) {
  // December: hour 10 empty, 100 to 102 -99, 300 to 349 -99 (50 hours),
  // 500 to 523 -99 (a day); January from hour 744 + 30 on not read.
  PeriodFigures figures = FiguresOf([](std::uint64_t index) -> const char* {
    if (index >= 774) return nullptr;
    if (index == 10) return "";
    if ((index >= 100 && index <= 102) || (index >= 300 && index < 350) ||
        (index >= 500 && index < 524)) {
      return "-99";
    }
    return index >= 760 ? "-99" : "2.5";
  });
  EXPECT_EQ(ColumnFigureLines(figures, 0, 3, {"D", "T", "A"}, 0),
            (std::vector<std::string>{
                "    3  A",
                "         91 cells -99, 0 absent, 1 empty, 11.9 % missing",
                "         smallest \"2.5\" at 2009-12-01 00:00",
                "         largest  \"2.5\" at 2009-12-01 00:00",
                "         5 gaps of missing hours, 2 of 24 hours or more; the longest:",
                "            50 hours  2009-12-13 12:00 to 2009-12-15 13:00",
                "            24 hours  2009-12-21 20:00 to 2009-12-22 19:00",
                "            14 hours  2010-01-01 16:00 to 2010-01-02 05:00, then 2010 not read",
                "             3 hours  2009-12-05 04:00 to 2009-12-05 06:00",
                "             1 hour   2009-12-01 10:00 to 2009-12-01 10:00",
            }));
  // Every gap of 3 hours or more, in time order.
  const std::vector<std::string> listed = ColumnFigureLines(figures, 0, 3, {}, 3);
  EXPECT_EQ(std::vector<std::string>(listed.begin() + 4, listed.end()),
            (std::vector<std::string>{
                "         5 gaps of missing hours, 4 of 3 hours or more:",
                "             3 hours  2009-12-05 04:00 to 2009-12-05 06:00",
                "            50 hours  2009-12-13 12:00 to 2009-12-15 13:00",
                "            24 hours  2009-12-21 20:00 to 2009-12-22 19:00",
                "            14 hours  2010-01-01 16:00 to 2010-01-02 05:00, then 2010 not read",
            }));
  const std::vector<std::string> none = ColumnFigureLines(figures, 0, 3, {}, 51);
  EXPECT_EQ(none.back(), "         5 gaps of missing hours, none of 51 hours or more");
}

TEST(GapLine, SaysWhereAnHourNotReadLiesBeforeOrAfterAGap) {
  // Not read: 2010-01-01 00:00 to 2010-01-10 23:00.
  PeriodFigures figures = FiguresOf([](std::uint64_t index) -> const char* {
    if (index >= 744 && index < 984) return nullptr;
    return (index >= 700 && index < 744) || (index >= 984 && index < 1000) ? "-99" : "1";
  });
  std::vector<std::string> lines;
  ForEachRun(figures, figures.columns[0],
             [&](const MissingRun& run) { lines.push_back(GapLine(figures, run)); });
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "            44 hours  2009-12-30 04:00 to 2009-12-31 23:00, then 2010 not read",
                "            16 hours  2010-01-11 00:00 to 2010-01-11 15:00, after 2010 not read",
            }));
  PeriodFigures both = FiguresOf([](std::uint64_t index) -> const char* {
    return index < 10 || index > 20 ? nullptr : "-99";
  });
  lines.clear();
  ForEachRun(both, both.columns[0],
             [&](const MissingRun& run) { lines.push_back(GapLine(both, run)); });
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "            11 hours  2009-12-01 10:00 to 2009-12-01 20:00, unread either side",
            }));
  for (const std::string& line : lines) EXPECT_LE(line.size(), 79u);
}
