/*
 * Checks the coverage map from its single parts up to whole maps: the class of a share, its
 * character and the unit chosen for a period, then the ruler, the rows, the title with the legend,
 * and the labels. The tests of whole maps build figures of one column, a cell an hour, hand them
 * to CoverageMap and compare its lines by their place: the title, two lines of legend, two of
 * ruler, one row. Hours are counted from 1 within their year, so day d of a year begins at hour (d
 * - 1) * 24 + 1.
 */
#include "summary/coverage_map.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Repeats characters of several bytes as well, which the count constructor of std::string cannot,
// as it repeats a single char.
std::string Times(const std::string& text, int count) {
  std::string times;
  for (int i = 0; i < count; ++i) times += text;
  return times;
}

// Figures of one column from `first` to `last`, each hour read, missing
// where `missing` says so (by its place).
PeriodFigures FiguresOf(HourPlace first, HourPlace last,
                        const std::function<bool(HourPlace)>& missing) {
  PeriodFigures figures = StartFigures(1, true, first, last);
  for (std::uint64_t index = 0; index < figures.period.count; ++index) {
    const HourPlace place = PlaceOf(figures.period, index);
    // NoteHour is an argument here and so runs before NoteCell: the hour is noted by the time its
    // cell is taken.
    NoteCell(figures, 0, missing(place) ? "-99" : "1", place, NoteHour(figures, place));
  }
  return figures;
}

PeriodFigures FullFigures(HourPlace first, HourPlace last) {
  return FiguresOf(first, last, [](HourPlace) { return false; });
}

TEST(CoverageOf, HasSixClassesOfTheShareAndOneOfAGap) {
  // The shares lie on both sides of each limit: 990 of 1000 is just 99 % and kNearly, 989 is
  // kMost; 648 of 720 is just 90 %, 360 of 720 just 50 %. A gap overrides the share, even 743 of
  // 744, but not a unit without a present cell, which stays kNone. A unit of 0 hours must have a
  // class too.
  struct Case {
    std::uint64_t present, hours;
    bool gap;
    Coverage coverage;
  } cases[] = {
      {744, 744, false, Coverage::kAll},     {743, 744, false, Coverage::kNearly},
      {990, 1000, false, Coverage::kNearly}, {989, 1000, false, Coverage::kMost},
      {648, 720, false, Coverage::kMost},    {647, 720, false, Coverage::kHalf},
      {360, 720, false, Coverage::kHalf},    {359, 720, false, Coverage::kSome},
      {1, 720, false, Coverage::kSome},      {0, 720, false, Coverage::kNone},
      {694, 744, true, Coverage::kGap},      {743, 744, true, Coverage::kGap},
      {1, 744, true, Coverage::kGap},        {0, 744, true, Coverage::kNone},
      {0, 0, false, Coverage::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CoverageOf(c.present, c.hours, c.gap), c.coverage)
        << c.present << "/" << c.hours << (c.gap ? " with a gap" : "");
  }
}

TEST(CoverageCharacter, GivesEachClassItsOwnCharacterThatTheConsoleFontsDraw) {
  const Coverage all[] = {Coverage::kAll,  Coverage::kNearly, Coverage::kMost, Coverage::kHalf,
                          Coverage::kSome, Coverage::kNone,   Coverage::kGap};
  // Characters of code pages 437 and 850 alike, which Consolas and Lucida
  // Console draw too: the full and lower half blocks, the light and dark
  // shades, the middle dot, a blank and "!".
  const std::set<std::string> drawn = {
      "\xE2\x96\x88", "\xE2\x96\x84", "\xE2\x96\x91", "\xE2\x96\x93", "\xC2\xB7", " ", "!"};
  for (bool blocks : {false, true}) {
    std::set<std::string> seen;
    for (Coverage coverage : all) {
      const std::string shown = CoverageCharacter(coverage, blocks);
      seen.insert(shown);
      if (blocks) {
        EXPECT_EQ(drawn.count(shown), 1u) << shown;
      } else {
        EXPECT_EQ(shown.size(), 1u);
        // Printable ASCII only, the blank included, as a class may be shown by a blank.
        EXPECT_TRUE(shown[0] >= ' ' && shown[0] < 127) << shown;
      }
    }
    // Two classes with the same character would leave the set smaller than the array.
    EXPECT_EQ(seen.size(), std::size(all)) << (blocks ? "blocks" : "ASCII");
  }
  EXPECT_EQ(CoverageCharacter(Coverage::kAll, false), "#");
  EXPECT_EQ(CoverageCharacter(Coverage::kNearly, false), "=");
  EXPECT_EQ(CoverageCharacter(Coverage::kMost, false), "+");
  EXPECT_EQ(CoverageCharacter(Coverage::kHalf, false), "-");
  EXPECT_EQ(CoverageCharacter(Coverage::kSome, false), ".");
  EXPECT_EQ(CoverageCharacter(Coverage::kGap, false), "!");
}

TEST(FinestUnitThatFits, TakesDaysThenWeeksThenMonthsThenQuarters) {
  // The cases come mostly in pairs: 59 units, which just fill kMapCells, and then one more, which
  // forces the next coarser unit. Hour 745 is 1 February, so the months to the end of 2013 are 11
  // + 48 = 59, and January 2014 is the 60th.
  struct Case {
    const char* what;
    HourPlace first, last;
    MapUnit unit;
  } cases[] = {
      {"one day", {2009, 1}, {2009, 24}, MapUnit::kDay},
      {"59 days", {2009, 1}, {2009, 59 * 24}, MapUnit::kDay},
      {"60 days", {2009, 1}, {2009, 60 * 24}, MapUnit::kWeek},
      // 2009-01-05 was a Monday: 59 weeks from it, then one day more.
      {"59 weeks", {2009, 4 * 24 + 1}, {2010, 52 * 24}, MapUnit::kWeek},
      {"59 weeks and a day", {2009, 4 * 24 + 1}, {2010, 53 * 24}, MapUnit::kMonth},
      {"59 months", {2009, 745}, {2013, 8760}, MapUnit::kMonth},
      {"60 months", {2009, 745}, {2014, 744}, MapUnit::kQuarter},
      {"eleven years", {2004, 1}, {2014, 8760}, MapUnit::kQuarter},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FinestUnitThatFits(HoursFromTo(c.first, c.last)), c.unit) << c.what;
  }
  // Days 5 to 365 of 2009 are 361, and with 52 days of 2010 they make 413, which is 59 weeks of 7
  // days.
  EXPECT_EQ(UnitCount(HoursFromTo({2009, 4 * 24 + 1}, {2010, 52 * 24}), MapUnit::kWeek), 59u);
}

// The ruler's two lines of the map of a full period, without the labels'
// columns.
std::vector<std::string> RulerOf(HourPlace first, HourPlace last, MapUnit unit) {
  std::vector<std::string> lines = CoverageMap(FullFigures(first, last), {1}, {"A"}, unit, false);
  EXPECT_EQ(lines.size(), 6u);
  // EXPECT_EQ goes on after a failure, so a map with too few lines has to leave here, before
  // lines[3] and lines[4] are read.
  if (lines.size() < 5) return {};
  EXPECT_EQ(lines[3].substr(0, kLabelWidth), std::string(kLabelWidth, ' '));
  EXPECT_EQ(lines[4].substr(0, kLabelWidth), std::string(kLabelWidth, ' '));
  // substr throws where its start lies past the end, so a line shorter than the label columns is
  // cut from its own end and gives an empty string.
  return {lines[3].substr(std::min(lines[3].size(), kLabelWidth)),
          lines[4].substr(std::min(lines[4].size(), kLabelWidth))};
}

TEST(CoverageMap, HasARulerOfTheYearsAndMonthsOrTheDaysOrTheQuarters) {
  // The first hours are starts of days in a year of 365 days: 1417 is 1 March, 2113 is 30 March,
  // 5833 is 1 September, 8017 is 1 December and 8593 is 25 December. A mark is shortened where the
  // next one follows too soon: four months of 2009 have room for "09" and a blank but not for
  // "2009" and a blank, and a single month has room for neither. The last year is written in full,
  // as nothing follows it.
  struct Case {
    const char* what;
    HourPlace first, last;
    MapUnit unit;
    // The upper and the lower line of the ruler. For days the upper one holds the months with the
    // year, and the lower one the numbers of days.
    std::string years, second;
  } cases[] = {
      {"months",
       {2009, 1417},
       {2010, 7296},
       MapUnit::kMonth,
       "2009      2010",
       "MAMJJASONDJFMAMJJASO"},
      {"months, four of the first year",
       {2009, 5833},
       {2010, 2160},
       MapUnit::kMonth,
       "09  2010",
       "SONDJFM"},
      {"months, one of the first year",
       {2009, 8017},
       {2010, 2160},
       MapUnit::kMonth,
       " 2010",
       "DJFM"},
      {"quarters of eleven years",
       {2004, 1},
       {2014, 8760},
       MapUnit::kQuarter,
       "04  05  06  07  08  09  10  11  12  13  2014",
       "12341234123412341234123412341234123412341234"},
      {"quarters from March",
       {2009, 1417},
       {2010, 8760},
       MapUnit::kQuarter,
       "09  2010",
       "12341234"},
      {"weeks", {2009, 8017}, {2010, 2880}, MapUnit::kWeek, "09  2010", "Dec Jan  Feb Mar Apr"},
      {"weeks from inside a month",
       {2009, 97},
       {2009, 2880},
       MapUnit::kWeek,
       "2009",
       "J  Feb Mar  Apr"},
      {"days",
       {2009, 1417},
       {2009, 1416 + 59 * 24},
       MapUnit::kDay,
       "Mar 2009                       Apr",
       "1   5    10   15   20   25     1   5    10   15   20   25"},
      {"days across the year's end",
       {2009, 8593},
       {2010, 13 * 24},
       MapUnit::kDay,
       "Dec    Jan 2010",
       "25     1   5    10"},
      {"days from the 30th",
       {2009, 2113},
       {2009, 2880},
       MapUnit::kDay,
       "M Apr 2009",
       "  1   5    10   15   20   25"},
      {"days from the 2nd",
       {2009, 25},
       {2009, 1416},
       MapUnit::kDay,
       "Jan 2009                      Feb",
       "2  5    10   15   20   25     1   5    10   15   20   25"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RulerOf(c.first, c.last, c.unit), (std::vector<std::string>{c.years, c.second}))
        << c.what;
  }
}

// The row of the map of one column in `unit`, without its label.
std::string RowOf(const PeriodFigures& figures, MapUnit unit, bool blocks) {
  std::vector<std::string> lines = CoverageMap(figures, {1}, {"A"}, unit, blocks);
  // A map with another number of lines gives an empty row, which fails the comparison in the test
  // instead of reading past the end.
  return lines.size() == 6 ? lines[5].substr(kLabelWidth) : "";
}

TEST(CoverageMap, MarksEachUnitThatAGapOfADayOrMoreLiesIn) {
  // From 2009-12-01 to 2010-01-31: 50 hours from 2009-12-31 22:00 missing.
  PeriodFigures outage = FiguresOf({2009, 8017}, {2010, 744}, [](HourPlace place) {
    // 2009-12-31 22:00 is hour 364 * 24 + 23 = 8759, so 2 of the 50 hours lie in 2009 and 48 in
    // 2010.
    return (place.year == 2009 && place.hour > 8758) || (place.year == 2010 && place.hour <= 48);
  });
  // December lacks only 2 hours, but the length of the whole run counts, not the part within the
  // unit, so both months are marked.
  EXPECT_EQ(RowOf(outage, MapUnit::kMonth, false), "!!");
  // 2009-12-01 was a Tuesday, so the first week is a short one, and the run lies wholly in the
  // fifth, from 28 December.
  EXPECT_EQ(RowOf(outage, MapUnit::kWeek, false), "####!####");
  // 31 December still has 22 cells and shows the gap; 1 and 2 January have none, and a blank goes
  // before the mark of a gap.
  EXPECT_EQ(RowOf(outage, MapUnit::kDay, true),
            Times("\xE2\x96\x88", 30) + "!  " + Times("\xE2\x96\x88", 29));
  // 24 hours from 2010-01-10 05:00 are a gap of a day, in two days.
  PeriodFigures day = FiguresOf({2009, 8017}, {2010, 744}, [](HourPlace place) {
    // 19 of these hours fall on 10 January and 5 on the 11th.
    return place.year == 2010 && place.hour >= 9 * 24 + 6 && place.hour < 10 * 24 + 6;
  });
  EXPECT_EQ(RowOf(day, MapUnit::kMonth, false), "#!");
  // Neither day lacks 24 hours by itself, yet both are marked, as the run they share is 24 hours
  // long.
  EXPECT_EQ(RowOf(day, MapUnit::kDay, false),
            std::string(31, '#') + std::string(9, '#') + "!!" + std::string(20, '#'));
  // 23 hours are no gap of a day: the share decides.
  PeriodFigures short_ = FiguresOf({2009, 8017}, {2010, 744}, [](HourPlace place) {
    return place.year == 2010 && place.hour <= 23;
  });
  // 721 of the 744 hours of January are present, about 97 %, hence "+".
  EXPECT_EQ(RowOf(short_, MapUnit::kMonth, false), "#+");
  // 1 January keeps one hour of 24, about 4 %, hence ".".
  EXPECT_EQ(RowOf(short_, MapUnit::kDay, false), std::string(31, '#') + "." + std::string(30, '#'));
}

TEST(CoverageMap, HasATitleAndALegendWithin79Columns) {
  // Only the characters differ between the two sets; the title and the words of the legend are the
  // same.
  for (bool blocks : {false, true}) {
    std::vector<std::string> lines =
        CoverageMap(FullFigures({2009, 1417}, {2009, 2160}), {1}, {"A"}, MapUnit::kWeek, blocks);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0],
              "Coverage: present cells of each week from Monday (not -99, absent or empty)");
    EXPECT_EQ(lines[1], blocks
                            ? "  \xE2\x96\x88 all   \xE2\x96\x93 99 to under 100 %   \xE2\x96\x84 "
                              "90 to under 99 %   \xE2\x96\x91 50 to under 90 %"
                            : "  # all   = 99 to under 100 %   + 90 to under 99 %   - 50 to "
                              "under 90 %");
    EXPECT_EQ(lines[2], blocks ? "  \xC2\xB7 above 0 to under 50 %   blank: none   ! holds a gap "
                                 "of 24 hours or more"
                               : "  . above 0 to under 50 %   blank: none   ! holds a gap of 24 "
                                 "hours or more");
  }
}

const std::string kUmlaut = "\xC3\xA4";   // ä: two bytes, one column
const std::string kAir = "\xE6\xB0\x97";  // 気: three bytes, two columns

TEST(CoverageMap, GivesEachLabelTwentyConsoleColumns) {
  // The number and its blank take 6 of the 20 columns, and the name gets 13, so that at least one
  // blank stands before the cells. Twenty umlauts are cut to 13 characters, which are 26 bytes. Of
  // the wide characters six fill 12 columns, and a seventh would need a 14th, so two blanks
  // follow.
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
    std::vector<std::string> lines =
        CoverageMap(FullFigures({2009, 1}, {2009, 24}), {1}, {c.name}, MapUnit::kDay, false);
    ASSERT_EQ(lines.size(), 6u) << c.what;
    // The month and year may run on past the row's only cell, as no other mark follows them.
    EXPECT_EQ(lines[3], std::string(20, ' ') + "Jan 2009") << c.what;
    EXPECT_EQ(lines[5], c.label + "#") << c.what;
  }
}

}  // namespace
