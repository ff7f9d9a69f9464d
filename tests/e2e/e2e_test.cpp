// End-to-end cases: the built program in a temporary folder with generated
// yearly files, compared byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/program_run.h"
#include "tests/test_support.h"
#include "tools/sample_data.h"

namespace {

const std::string kRunning = "Running, please wait a little...";
const std::string kPressEnter = "Press ENTER, make corrections and try again!\r\n";
const std::string kOutputName = "Morvela test extract.xl";

std::string ExampleControlFile() { return ReadBytes(SourceFolder() + "/tests/data/Vantrimoleks.ini"); }

// The example control file with one sample value replaced.
std::string ExampleWith(const std::string& sample, const std::string& replacement) {
  std::string control = ExampleControlFile();
  control.replace(control.find(sample), sample.size(), replacement);
  return control;
}

// The failure report as the console shows it after `before`, with any
// address and any location.
std::regex FailureReport(const std::string& before, const std::string& kindAndMessage) {
  auto escaped = [](const std::string& text) {
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
  };
  return std::regex(escaped(before) + R"(An unhandled exception occurred at \$[0-9A-F]{8} :)" +
                    "\r\n" + escaped(kindAndMessage) + "\r\n(  [^\r\n]+\r\n)+\r\n");
}

// The example extract worked out from the data files, without the program's
// code: header line of the first year, then the hour lines of the period,
// columns 1-4, 33 down to 20, 34, TAB-separated, "-99" shown as "?".
std::string ExpectedExampleExtract() {
  std::vector<int> columns = {1, 2, 3, 4};
  for (int c = 33; c >= 20; --c) columns.push_back(c);
  columns.push_back(34);
  auto convert = [&](const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream split(line);
    for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
    std::string out;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      std::string cell = cells.at(static_cast<std::size_t>(columns[i] - 1));
      out += (i > 0 ? "\t" : "") + (cell == "-99" ? std::string("?") : cell);
    }
    return out + "\r\n";
  };
  std::string expected;
  for (int year : {2009, 2010}) {
    std::ifstream file("Morvela_" + std::to_string(year) + "_data.xls", std::ios::binary);
    std::string line;
    for (int n = 0; std::getline(file, line); ++n) {
      line.pop_back();  // the CR of CR LF
      bool header = n == 0;
      if ((header && year == 2009) || (year == 2009 && n >= 1417) || (year == 2010 && n >= 1 && n <= 7296)) {
        expected += convert(line);
      }
    }
  }
  return expected;
}

class EndToEnd : public ::testing::Test {
 protected:
  void WriteYears(int first, int last, int columns = 40) {
    for (int year = first; year <= last; ++year) ASSERT_TRUE(WriteSampleYear(".", year, columns));
  }
  ProgramRun Run(const RunOptions& options = {}) { return RunProgramIn(folder_.path(), options); }

  TempFolder folder_;
};

}  // namespace

TEST_F(EndToEnd, WritesTheExampleControlFileWhenNoneIsThere) {
  ProgramRun run = Run({"\r\n"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console,
            "\r\n"
            " NB: the control file \"Vantrimoleks.ini\" not found and\r\n"
            " a new example control file is automatically created.\r\n"
            " Press ENTER, edit this file and try again!\r\n");
  EXPECT_EQ(ReadBytes("Vantrimoleks.ini"), ExampleControlFile());
}

TEST_F(EndToEnd, RunsTheExampleExtraction) {
  WriteYears(2009, 2010);
  Run();  // writes the example control file
  ProgramRun run = Run({"\r\n"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, kRunning + "Extracted 14640 hours of data, press ENTER!");
  std::string extract = ReadBytes(kOutputName);
  EXPECT_EQ(extract, ExpectedExampleExtract());
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = extract.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 14641u);
}

TEST_F(EndToEnd, StopsOnABadControlLineBeforeAnyOutput) {
  WriteYears(2009, 2010);
  struct Case {
    std::string sample, replacement, message;
  } cases[] = {
      {"20090301", "2009031", "First day to extract YYYYMMDD: 2009031"},
      {"20101031", "20090228", " Last day to extract YYYYMMDD: 20090228"},
      {"1-4, 33-20, 34", "all", "   List of columns to extract: all"},
      {"(\t)", "\t", "Delimiter in the output table: \t"},
      {"(?)", "?", "  Missing entry in the output: ?"},
      {"1-4, 33-20, 34", "1-4, 12-", "illegal subrange in the variable list"},
      {"1-4, 33-20, 34", "99999999999", "illegal number in the variable list"},
      // Without its marker the block starts after the next "===" line, whose
      // empty successor is taken as the first day.
      {"=============================== CONTROL", "CONTROL", ""},
  };
  for (const Case& c : cases) {
    WriteBytes("Vantrimoleks.ini", ExampleWith(c.sample, c.replacement));
    ProgramRun run = Run();
    EXPECT_EQ(run.status, 0) << c.message;
    EXPECT_EQ(run.console, "Error in the ini-file: " + c.message + "\r\n" + kPressEnter);
    EXPECT_FALSE(PathExists(kOutputName)) << c.message;
  }
}

TEST_F(EndToEnd, NeverTouchesAnExistingOutputFile) {
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini", ExampleControlFile());
  WriteBytes(kOutputName, "the user's own table");
  ProgramRun run = Run();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, "Error in the ini-file: this name is used, change name or delete the old file!\r\n" +
                             kPressEnter);
  EXPECT_EQ(ReadBytes(kOutputName), "the user's own table");
}

TEST_F(EndToEnd, StopsOnABadFirstDayWithTheHeaderStillBuffered) {
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini", ExampleWith("20090301", "20090231"));
  ProgramRun run = Run();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, kRunning + "Error in the ini-file: 20090231\r\n" + kPressEnter);
  EXPECT_EQ(ReadBytes(kOutputName), "");
}

TEST_F(EndToEnd, StopsOnABadLastDayAfterTheEarlierYears) {
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini", ExampleWith("20101031", "20101232"));
  ProgramRun run = Run();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, kRunning + "Error in the ini-file: 20101232\r\n" + kPressEnter);
  // Whole 256-byte blocks of the extract, at least all of 2009.
  std::string written = ReadBytes(kOutputName);
  std::string expected = ExpectedExampleExtract();
  EXPECT_EQ(written.size() % 256, 0u);
  EXPECT_EQ(written, expected.substr(0, written.size()));
  std::size_t through2009 = 0;
  for (int line = 0; line < 1 + 7344; ++line) through2009 = expected.find("\r\n", through2009) + 2;
  EXPECT_GT(written.size() + 256, through2009);
}

TEST_F(EndToEnd, ReportsAMissingDataFile) {
  WriteYears(2009, 2009);
  WriteBytes("Vantrimoleks.ini", ExampleControlFile());
  ProgramRun run = Run();
  EXPECT_EQ(run.status, 217);
  EXPECT_TRUE(std::regex_match(run.console, FailureReport(kRunning, "EInOutError : File not found")))
      << run.console;
  std::string written = ReadBytes(kOutputName);
  EXPECT_EQ(written, ExpectedExampleExtract().substr(0, written.size()));
}

TEST_F(EndToEnd, ReportsAnOutputNameThatIsADirectory) {
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini", ExampleControlFile());
  std::filesystem::create_directory(kOutputName);
  ProgramRun run = Run();
  EXPECT_EQ(run.status, 217);
  EXPECT_TRUE(std::regex_match(run.console, FailureReport(kRunning, "EInOutError : Access denied")))
      << run.console;
}

TEST_F(EndToEnd, ReportsAnOutputNameInAMissingFolder) {
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini", ExampleWith(kOutputName, "no such folder/" + kOutputName));
  ProgramRun run = Run();
  EXPECT_EQ(run.status, 217);
  EXPECT_TRUE(std::regex_match(run.console, FailureReport(kRunning, "EInOutError : Invalid filename")))
      << run.console;
}

TEST_F(EndToEnd, ReportsAnOutputNameWithACharacterWindowsForbids) {
  if (!ProgramIsWindowsBuild()) GTEST_SKIP() << "any byte but / and NUL may stand in a name here";
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini", ExampleWith(kOutputName, "extract?.xl"));
  ProgramRun run = Run();
  EXPECT_EQ(run.status, 217);
  EXPECT_TRUE(std::regex_match(run.console,
                               FailureReport(kRunning, "Exception : Unknown Run-Time error : 123")))
      << run.console;
}

TEST_F(EndToEnd, ReportsADataFileHeldOpenByAnotherProgram) {
  if (!ProgramIsWindowsBuild()) GTEST_SKIP() << "files are not locked against other programs here";
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini", ExampleControlFile());
  FileHolder holder("Morvela_2010_data.xls");
  ASSERT_TRUE(holder.held()) << "set VANTRIMOLEKS_HOLD_FILE to the hold_file helper";
  ProgramRun run = Run();
  EXPECT_EQ(run.status, 217);
  EXPECT_TRUE(std::regex_match(run.console, FailureReport(kRunning, "EInOutError : Access denied")))
      << run.console;
  std::string written = ReadBytes(kOutputName);
  EXPECT_EQ(written, ExpectedExampleExtract().substr(0, written.size()));
  EXPECT_GT(written.size(), 7344u * 60u);  // the whole of 2009 was extracted first
}

TEST_F(EndToEnd, ReportsAClosedStandardInputAtTheWaitForEnter) {
  if (ProgramIsWindowsBuild()) {
    GTEST_SKIP() << "wine hands a closed standard input over as a handle of its own";
  }
  WriteYears(2012, 2012);
  std::string control = ExampleWith("20090301", "20120229");
  control.replace(control.find("20101031"), 8, "20120229");
  WriteBytes("Vantrimoleks.ini", control);
  ProgramRun run = Run({"", true});
  EXPECT_EQ(run.status, 217);
  EXPECT_TRUE(std::regex_match(
      run.console, FailureReport(kRunning + "Extracted 24 hours of data, press ENTER!",
                                 "EInOutError : Invalid file handle")))
      << run.console;
}

TEST_F(EndToEnd, ReportsAFullDiskWithoutBeingKilled) {
  if (ProgramIsWindowsBuild()) GTEST_SKIP() << "wine itself is killed at the file-size limit";
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini", ExampleControlFile());
  RunOptions options;
  options.fileSizeLimit = 100000;
  ProgramRun run = Run(options);
  EXPECT_EQ(run.status, 217);
  EXPECT_TRUE(std::regex_match(run.console, FailureReport(kRunning, "EInOutError : Disk Full")))
      << run.console;
  std::string written = ReadBytes(kOutputName);
  EXPECT_EQ(written, ExpectedExampleExtract().substr(0, written.size()));
}

TEST_F(EndToEnd, EndsWith217WhenTheConsoleCannotBeWritten) {
  for (bool closed : {true, false}) {
    RunOptions options;
    options.closedOutput = closed;
    options.brokenOutput = !closed;
    ProgramRun run = Run(options);
    EXPECT_EQ(run.status, 217) << (closed ? "closed" : "broken pipe");
    // The example file was written before the console message failed.
    EXPECT_EQ(ReadBytes("Vantrimoleks.ini"), ExampleControlFile());
    std::filesystem::remove("Vantrimoleks.ini");
  }
}
