// vantrimoleks-sample-data as a user runs it: the files it writes, their
// dates and missing values, and the arguments it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/program_run.h"
#include "tests/test_support.h"

namespace {

// Naming `program` starts the tool directly, without the runner, and the limit of 60 seconds
// replaces the default of 120. The tests read the results by bare file name, so `folder` has to be
// their working folder too.
ProgramRun RunSampleData(const std::string& folder, std::vector<std::string> arguments) {
  RunOptions options;
  options.program = VANTRIMOLEKS_SAMPLE_DATA;
  options.arguments = std::move(arguments);
  options.timeoutSeconds = 60;
  return RunProgramIn(folder, options);
}

// Keeps empty cells: "a\t\tb" gives three cells, and an empty line gives one. At the last cell
// `tab` is npos, and substr cuts the oversized count off at the end of the line.
std::vector<std::string> CellsOf(const std::string& line) {
  std::vector<std::string> cells;
  for (std::size_t at = 0;;) {
    std::size_t tab = line.find('\t', at);
    cells.push_back(line.substr(at, tab - at));
    if (tab == std::string::npos) return cells;
    at = tab + 1;
  }
}

}  // namespace

TEST(SampleData, GivesEachHourLineItsDateAndHour) {
  // Hour lines count from 1 after the header; day d holds lines 24 d - 23 to
  // 24 d: the leap day 2012-02-29 is day 60, from line 1417.
  struct Case {
    int year;
    int line;
    std::string start;
    std::size_t lines;  // hour lines of the year
  } cases[] = {
      {2012, 1, "2012-01-01\t00:00\t1\t1", 8784},
      {2012, 1416, "2012-02-28\t23:00\t59\t1416", 8784},
      {2012, 1417, "2012-02-29\t00:00\t60\t1417", 8784},
      {2012, 1440, "2012-02-29\t23:00\t60\t1440", 8784},
      {2012, 1441, "2012-03-01\t00:00\t61\t1441", 8784},
      {2012, 8784, "2012-12-31\t23:00\t366\t8784", 8784},
      {2009, 1417, "2009-03-01\t00:00\t60\t1417", 8760},
      {2009, 8760, "2009-12-31\t23:00\t365\t8760", 8760},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " line " + std::to_string(c.line));
    TempFolder folder;
    std::string year = std::to_string(c.year);
    ProgramRun run = RunSampleData(folder.path(), {"--years", year + "-" + year});
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> lines = CrLfLinesOf(ReadBytes("Morvela_" + year + "_data.xls"));
    // The header has index 0, so hour line n has index n. A wrong count has to end the test here,
    // because c.line could index past the end of a short file.
    ASSERT_EQ(lines.size(), c.lines + 1);
    EXPECT_EQ(lines[static_cast<std::size_t>(c.line)].substr(0, c.start.size()), c.start);
  }
}

TEST(SampleData, MarksAboutOneMeasurementInFiftyMissing) {
  // The default files: 2009 and 2010, 40 columns; the first four columns
  // (date, time, day, hour) are never missing.
  TempFolder folder;
  ProgramRun run = RunSampleData(folder.path(), {});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.console, "./Morvela_2009_data.xls\n./Morvela_2010_data.xls\n");
  std::size_t measurements = 0;
  std::size_t missing = 0;
  for (const char* name : {"Morvela_2009_data.xls", "Morvela_2010_data.xls"}) {
    std::vector<std::string> lines = CrLfLinesOf(ReadBytes(name));
    ASSERT_EQ(lines.size(), 8761u) << name;
    for (std::size_t n = 1; n < lines.size(); ++n) {
      std::vector<std::string> cells = CellsOf(lines[n]);
      ASSERT_EQ(cells.size(), 40u) << name << " line " << n;
      for (std::size_t c = 0; c < cells.size(); ++c) {
        // Leaving these four out makes 2 * 8760 * 36 = 630,720 measurements in the two files, the
        // divisor of the share below.
        if (c < 4) {
          EXPECT_NE(cells[c], "-99");
          continue;
        }
        ++measurements;
        if (cells[c] == "-99") ++missing;
      }
    }
  }
  double share = static_cast<double>(missing) / static_cast<double>(measurements);
  // With 630,720 measurements the two bounds let from 11,353 to 13,875 missing cells pass.
  EXPECT_GT(share, 0.018);
  EXPECT_LT(share, 0.022);
}

TEST(SampleData, RefusesArgumentsItDoesNotKnowAndWritesNothing) {
  struct Case {
    // At least two arguments a case, as the trace below prints the first two.
    std::vector<std::string> arguments;
    int status;
  } cases[] = {
      {{"--columns", "333", "--years", "2009-2009"}, 0},
      {{"--columns", "334"}, 2},
      {{"--columns", "0"}, 2},
      {{"--years", "2010-2009"}, 2},
      {{"--years", "2009"}, 2},
      {{"--colours", "3"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
    TempFolder folder;
    ProgramRun run = RunSampleData(folder.path(), c.arguments);
    EXPECT_EQ(run.status, c.status);
    // rfind from position 0 matches only at the very start, so nothing may come before the tool's
    // own message.
    if (c.status == 2) {
      // First what was wrong, then the usage.
      EXPECT_EQ(run.errors.rfind("vantrimoleks-sample-data: ", 0), 0u) << run.errors;
      // The message has to name the option at fault, which is the first argument in each refused
      // case.
      EXPECT_NE(run.errors.find(c.arguments[0]), std::string::npos) << run.errors;
      EXPECT_NE(run.errors.find("\nusage: vantrimoleks-sample-data"), std::string::npos)
          << run.errors;
      EXPECT_FALSE(PathExists("Morvela_2009_data.xls"));
    } else {
      // 333 columns are accepted and 334 refused, so this case sits on the upper limit. Header and
      // hour lines have to agree on the count.
      std::vector<std::string> lines = CrLfLinesOf(ReadBytes("Morvela_2009_data.xls"));
      EXPECT_EQ(CellsOf(lines[0]).size(), 333u);
      EXPECT_EQ(CellsOf(lines[1]).size(), 333u);
    }
  }
}
