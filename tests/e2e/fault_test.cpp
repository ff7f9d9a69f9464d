// Faults from outside: a full disk, a console that cannot be written or
// read, files the user may not read, names that are directories or links.
// Each ends with the failure report and status 217, and no file but the
// output is changed.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "tests/e2e/e2e_support.h"

namespace {

// A working folder and its files that anyone may use, for runs as another user.
void OpenFolderToEveryone() {
  std::filesystem::permissions(".", std::filesystem::perms::all);
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::all);
  }
}

}  // namespace

TEST_F(EndToEnd, ReportsAFullDiskWithoutBeingKilled) {
  if (ProgramIsWindowsBuild()) GTEST_SKIP() << "wine itself is killed at the file-size limit";
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini", ExampleControlFile());
  auto before = FilesExcept(kOutputName);
  RunOptions options;
  options.fileSizeLimit = 100000;
  ProgramRun run = Run(options);
  EXPECT_EQ(run.status, 217);
  EXPECT_TRUE(std::regex_match(run.console, FailureReport(kRunning, "EInOutError : Disk Full")))
      << run.console;
  std::string written = ReadBytes(kOutputName);
  EXPECT_EQ(written, ExpectedExampleExtract().substr(0, written.size()));
  EXPECT_EQ(FilesExcept(kOutputName), before);
}

TEST_F(EndToEnd, EndsWith217WhenTheConsoleCannotBeWritten) {
  for (int how = 0; how < 3; ++how) {
    RunOptions options;
    options.closedOutput = how == 0;
    options.brokenOutput = how == 1;
    options.fullOutput = how == 2;
    ProgramRun run = Run(options);
    EXPECT_EQ(run.status, 217) << "closed, broken pipe, /dev/full: " << how;
    // The example file was written before the console message failed.
    EXPECT_EQ(ReadBytes("Vantrimoleks.ini"), ExampleControlFile());
    std::filesystem::remove("Vantrimoleks.ini");
  }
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

TEST_F(EndToEnd, ReportsFilesTheUserMayNotRead) {
  if (ProgramIsWindowsBuild()) GTEST_SKIP() << "no POSIX permissions under wine";
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini", ExampleControlFile());
  OpenFolderToEveryone();
  RunOptions options;
  options.unprivileged = true;
  struct Case {
    std::string file, before;
  } cases[] = {{"Vantrimoleks.ini", ""}, {"Morvela_2010_data.xls", kRunning}};
  for (const Case& c : cases) {
    ::chmod(c.file.c_str(), 0);
    auto before = FilesExcept(kOutputName);
    ProgramRun run = Run(options);
    EXPECT_EQ(run.status, 217) << c.file;
    EXPECT_TRUE(std::regex_match(run.console, FailureReport(c.before, "EInOutError : Access denied")))
        << run.console;
    EXPECT_EQ(FilesExcept(kOutputName), before) << c.file;
    ::chmod(c.file.c_str(), 0666);
    std::filesystem::remove(kOutputName);
  }
}

TEST_F(EndToEnd, ReportsADataFileThatIsADirectory) {
  WriteYears(2009, 2009);
  std::filesystem::create_directory("Morvela_2010_data.xls");
  WriteBytes("Vantrimoleks.ini", ExampleControlFile());
  ProgramRun run = Run();
  EXPECT_EQ(run.status, 217);
  EXPECT_TRUE(std::regex_match(run.console, FailureReport(kRunning, "EInOutError : Access denied")))
      << run.console;
}

TEST_F(EndToEnd, NeverFollowsALinkAtTheOutputName) {
  if (ProgramIsWindowsBuild()) GTEST_SKIP() << "no symbolic links under wine";
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini", ExampleControlFile());
  std::filesystem::create_directory("elsewhere");
  std::filesystem::create_symlink("elsewhere/target.txt", kOutputName);
  ProgramRun run = Run();
  EXPECT_EQ(run.status, 217);
  EXPECT_TRUE(std::regex_match(run.console, FailureReport(kRunning, "EInOutError : Access denied")))
      << run.console;
  EXPECT_FALSE(PathExists("elsewhere/target.txt"));
  EXPECT_TRUE(std::filesystem::is_symlink(kOutputName));
}

TEST_F(EndToEnd, ReportsALineTooLongForTheMemoryLeft) {
  if (ProgramIsWindowsBuild()) GTEST_SKIP() << "wine needs more address space than the limit";
  if (std::getenv("VANTRIMOLEKS_SANITIZED") != nullptr) {
    GTEST_SKIP() << "the sanitizers' runtime needs more address space than the limit";
  }
  WriteBytes("Vantrimoleks.ini", ExampleControlFile());
  WriteBytes("Morvela_2009_data.xls", "header\r\n" + std::string(96 << 20, 'x') + "\r\n");
  RunOptions options;
  options.addressSpaceLimit = 64 << 20;
  ProgramRun run = Run(options);
  EXPECT_EQ(run.status, 217);
  EXPECT_TRUE(std::regex_match(run.console, FailureReport(kRunning, "EOutOfMemory : Out of memory")))
      << run.console;
}
