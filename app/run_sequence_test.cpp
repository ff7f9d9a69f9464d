/*
 * Runs the whole program inside the test process and judges it from outside, by exit status,
 * complete console text and the files in the folder. A test makes its TempFolder first, then
 * writes whatever control file or data it needs by relative name, and only then calls
 * RunWithInput, which feeds standard input and returns status and console text together. The last
 * test also installs file hooks, which have to be taken out again after each run.
 */
#include "app/run_sequence.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <regex>
#include <string>

#include "platform/file.h"
#include "platform/file_hooks.h"
#include "tests/test_support.h"
#include "tools/sample_data.h"

namespace {

// The status starts at -1, which RunProgram does not return (it gives 0 or 217), so a run that
// never set it cannot pass.
struct InProcessRun {
  int status = -1;
  std::string console;
};

InProcessRun RunWithInput(std::string_view input) {
  InProcessRun run;
  run.console = CaptureConsole(input, [&] { run.status = RunProgram(); });
  return run;
}

}  // namespace

TEST(RunProgram, WritesTheExampleFileWhenThereIsNoControlFile) {
  TempFolder folder;
  InProcessRun run = RunWithInput("\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console,
            "\r\n"
            " NB: the control file \"Vantrimoleks.ini\" not found and\r\n"
            " a new example control file is automatically created.\r\n"
            " Press ENTER, edit this file and try again!\r\n");
  EXPECT_EQ(ReadBytes("Vantrimoleks.ini"), ExampleControlFile());
}

TEST(RunProgram, ExtractsAndReportsTheHoursOnOneConsoleLine) {
  TempFolder folder;
  ASSERT_TRUE(WriteSampleYear(".", 2012, 40));
  std::string control = ExampleControlFile();
  // Both replacements keep the eight digits of a date. February 29 to March 1, 2012 is two days,
  // both ends included, so 2 * 24 = 48 hours.
  control.replace(control.find("20090301"), 8, "20120229");
  control.replace(control.find("20101031"), 8, "20120301");
  WriteBytes("Vantrimoleks.ini", control);
  InProcessRun run = RunWithInput("");
  EXPECT_EQ(run.status, 0);
  // Both messages are written without CR LF, so they join on one line; with empty input the wait
  // meets the end of input and the run still returns 0.
  EXPECT_EQ(run.console,
            "Running, please wait a little...Extracted 48 hours of data, press ENTER!");
}

TEST(RunProgram, StopsOverTheControlFileWithTwoLines) {
  TempFolder folder;
  WriteBytes("Vantrimoleks.ini", CrLfLines({"===", "x: 1", "", "", "", "", ""}));
  InProcessRun run = RunWithInput("");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console,
            "Error in the ini-file: x: 1\r\nPress ENTER, make corrections and try again!\r\n");
}

// A taken output name that another program holds, as a run holds the output
// it writes, gets one line more: deleting it would destroy that run's work.
// One that is not held, or held by a lock that does not hinder a reader, is
// told in the two lines alone.
TEST(RunProgram, StopsOverAnOutputNameThatARunHoldsWithALineMore) {
  const std::string kTaken =
      "Error in the ini-file: this name is used, change name or delete the old file!\r\n";
  const std::string kPress = "Press ENTER, make corrections and try again!\r\n";
  const std::string kHeld =
      "    (the file is open in another program, perhaps a run that is still writing it: wait "
      "for it to end)\r\n";
  for (bool held : {false, true}) {
    SCOPED_TRACE(held ? "held" : "not held");
    TempFolder folder;
    WriteBytes("Vantrimoleks.ini", ExampleControlFile());
    platform::File output;
    if (held) {
      // The file stays open in `output` across the run, which is what makes the name held.
      ASSERT_EQ(output.CreateNew("Morvela test extract.xl"), 0);
      ASSERT_EQ(output.Write("Date\r\n", 6), 0);
    } else {
      WriteBytes("Morvela test extract.xl", "Date\r\n");
    }
    InProcessRun run = RunWithInput("");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, kTaken + (held ? kHeld : "") + kPress);
    if (held) {
      // The look took no lock that outlasts it: the holder writes on.
      EXPECT_EQ(output.Write("1\r\n", 3), 0);
      EXPECT_EQ(output.Close(), 0);
      // The six old bytes still stand before the three new ones: the run neither emptied nor
      // replaced the file.
      EXPECT_EQ(ReadBytes("Morvela test extract.xl"), "Date\r\n1\r\n");
    }
  }
}

TEST(RunProgram, ReportsAFailedOperationAndEndsWith217) {
  TempFolder folder;
  WriteBytes("Vantrimoleks.ini", ExampleControlFile());
  InProcessRun run = RunWithInput("");
  EXPECT_EQ(run.status, 217);
  // The group and its back-reference demand the same address in both lines, while the address
  // itself, the folder and the line number may vary.
  std::regex report(
      "Running, please wait a little\\.\\.\\.An unhandled exception occurred at \\$([0-9A-F]{8}) "
      ":\r\n"
      "EInOutError : File not found\r\n"
      "  \\$\\1  opening \"Morvela_2009_data\\.xls\" in \"[^\"]+\" for reading\r\n"
      "  called from ExtractYears, line [0-9]+ of extract/yearly_walk\\.cpp\r\n"
      "\r\n");
  EXPECT_TRUE(std::regex_match(run.console, report)) << run.console;
  EXPECT_EQ(ReadBytes("Morvela test extract.xl"), "");
}

#ifndef _WIN32
TEST(RunProgram, ReportsAFailedCreationWithTheNumberOfItsSystemError) {
  // A read-only file system (write protect, 19 + 131) and an errno that
  // Windows has no code for (20000 + errno), for the example control file
  // and for the output.
  struct Case {
    int code;
    const char* message;
  } cases[] = {{EROFS, "Exception : Unknown Run-Time error : 150"},
               {EXDEV, "Exception : Unknown Run-Time error : 20018"}};
  for (const Case& c : cases) {
    for (bool control : {false, true}) {
      SCOPED_TRACE(std::to_string(c.code) + (control ? " for the output" : " for the example"));
      TempFolder folder;
      // Without a control file the creation that fails is the example's; with one it is the
      // output's, after the "Running" message.
      if (control) WriteBytes("Vantrimoleks.ini", ExampleControlFile());
      platform::FileHooks hooks;
      hooks.createErrno = c.code;
      // Set only once the control file is in place and reset right after the run, so the forced
      // errno does not reach the setup of the next case.
      platform::SetFileHooks(hooks);
      InProcessRun run = RunWithInput("");
      platform::SetFileHooks({});
      EXPECT_EQ(run.status, 217);
      std::string created = control ? "Morvela test extract.xl" : "Vantrimoleks.ini";
      // The dot of the file name is escaped to match only itself, and the group near the end
      // accepts any number of location lines.
      std::regex report(std::string(control ? "Running, please wait a little\\.\\.\\." : "") +
                        "An unhandled exception occurred at \\$[0-9A-F]{8} :\r\n" + c.message +
                        "\r\n  \\$[0-9A-F]{8}  creating \"" +
                        std::regex_replace(created, std::regex("\\."), "\\.") +
                        "\" in \"[^\"]+\"\r\n(  [^\r\n]+\r\n)*\r\n");
      EXPECT_TRUE(std::regex_match(run.console, report)) << run.console;
      EXPECT_FALSE(PathExists(created));
    }
  }
}
#endif
