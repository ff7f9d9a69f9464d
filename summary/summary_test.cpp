#include "summary/summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "summary/coverage_map.h"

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
  figures.hoursNoted = 24;
  ColumnFigures& column = figures.columns[0];
  column.texts = 24;
  column.firstText = {2009, 1};
  column.firstTextCell = firstText;
  column.presentByMonth.assign(1, 24);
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
    std::vector<std::string> lines = ColumnFigureLines(TextFigures(c.cell), {1}, {"A"});
    ASSERT_GE(lines.size(), 3u) << c.what;
    EXPECT_EQ(lines[2], "         text: no cell is a number, the first 2009-01-01 00:00 " + c.shown)
        << c.what;
  }
}

TEST(CoverageMap, GivesEachLabelTwentyConsoleColumns) {
  struct Case {
    const char* what;
    std::string name, label;
  } cases[] = {
      {"ASCII", "T_air", "    1 T_air         "},
      {"two bytes a character", "W" + kUmlaut + "rme", "    1 W" + kUmlaut + "rme         "},
      {"cut within two bytes a character", Times(kUmlaut, 20), "    1 " + Times(kUmlaut, 13) + " "},
      {"two columns a character, cut before one that would not fit", Times(kAir, 8),
       "    1 " + Times(kAir, 6) + "  "},
  };
  for (const Case& c : cases) {
    PeriodFigures figures = TextFigures("x");
    std::vector<std::string> lines = CoverageMap(figures, {1}, {c.name}, false);
    ASSERT_EQ(lines.size(), 4u) << c.what;
    EXPECT_EQ(lines[2], std::string(20, ' ') + "2009") << c.what;
    EXPECT_EQ(lines[3], c.label + "#") << c.what;
  }
}
