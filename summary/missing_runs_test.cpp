#include "summary/missing_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Figures of one column over the hours of `cells` from 2009-12-31 00:00
// (24 of 2009, then 2010), each hour as `cells` gives it: '.' present, 'm'
// -99, 'e' empty, 'a' absent, ' ' not read.
PeriodFigures FiguresOf(const std::string& cells) {
  const HourPlace last = PlaceOf(HoursFromTo({2009, 8737}, {2010, 8760}), cells.size() - 1);
  PeriodFigures figures = StartFigures(1, true, {2009, 8737}, last);
  for (std::size_t index = 0; index < cells.size(); ++index) {
    const HourPlace place = PlaceOf(figures.period, index);
    const char cell = cells[index];
    if (cell == ' ') continue;
    const PeriodHour hour = NoteHour(figures, place);
    if (cell == 'a') {
      NoteAbsent(figures, 0, hour);
    } else {
      NoteCell(figures, 0, cell == 'm' ? "-99" : cell == 'e' ? "" : "1", place, hour);
    }
  }
  return figures;
}

// The runs as "first+length", with "<" after an hour not read and ">"
// before one.
std::string RunsText(const std::string& cells) {
  PeriodFigures figures = FiguresOf(cells);
  std::string text;
  ForEachRun(figures, figures.columns[0], [&](const MissingRun& run) {
    text += (text.empty() ? "" : " ") + std::string(run.afterUnread ? "<" : "") +
            std::to_string(run.first) + "+" + std::to_string(run.length) +
            (run.beforeUnread ? ">" : "");
  });
  return text;
}

TEST(ForEachRun, GivesEachRunOfMissingHoursInTimeOrder) {
  struct Case {
    const char* what;
    std::string cells;
    const char* runs;
  } cases[] = {
      {"none", "....", ""},
      {"each kind of missing in one run", "..mea.", "2+3"},
      {"runs apart", "m.mm.", "0+1 2+2"},
      {"to the period's end", "..mm", "2+2"},
      {"across the year's end", std::string(22, '.') + "mmmm" + "..", "22+4"},
      {"broken where an hour was not read", "mm  mm.", "0+2> <4+2"},
      {"a run between two hours not read", ". mm .", "<2+2>"},
  };
  for (const Case& c : cases) EXPECT_EQ(RunsText(c.cells), c.runs) << c.what;
}

TEST(ForEachRun, GoesWordByWordOverLongRuns) {
  // 200 hours present, 300 missing, one present, then 1000 missing past the
  // words' ends.
  std::string cells = std::string(200, '.') + std::string(300, 'm') + "." + std::string(1000, 'a');
  EXPECT_EQ(RunsText(cells), "200+300 501+1000");
}

TEST(RunsOf, CountsTheLongRunsAndKeepsTheLongestFiveTheEarlierFirst) {
  // Runs of 3, 1, 5, 3, 2, 5, 1, 4 hours.
  const std::string cells = "mmm.m.mmmmm.mmm.mm.mmmmm.m.mmmm.";
  PeriodFigures figures = FiguresOf(cells);
  RunsFigures runs = RunsOf(figures, figures.columns[0], 3);
  EXPECT_EQ(runs.runs, 8u);
  EXPECT_EQ(runs.longRuns, 5u);
  std::vector<std::string> longest;
  for (const MissingRun& run : runs.longest) {
    longest.push_back(std::to_string(run.first) + "+" + std::to_string(run.length));
  }
  EXPECT_EQ(longest, (std::vector<std::string>{"6+5", "19+5", "27+4", "0+3", "12+3"}));
}

}  // namespace
