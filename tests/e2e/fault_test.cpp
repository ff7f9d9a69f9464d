// Faults from outside: a full disk, a console that cannot be written or
// read, files the user may not read, names that are directories or links.
// Each ends with the failure report and status 217, and no file but the
// output is changed.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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

// Why a run under a small address-space limit cannot show anything here, or
// null when it can.
const char* WhyNoAddressSpaceLimit() {
  if (ProgramIsWindowsBuild()) return "wine needs more address space than the limit";
  if (ProgramIsEmulated()) return "qemu-user needs more address space than the limit";
#if defined(VANTRIMOLEKS_SANITIZED)
  return "the sanitizers' runtime needs more address space than the limit";
#else
  return nullptr;
#endif
}

RunOptions AddressSpaceLimit(long bytes) {
  RunOptions options;
  options.addressSpaceLimit = bytes;
  return options;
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
  ExpectFailureReport(run, kRunning, "EInOutError : Disk Full");
  std::string written = ReadBytes(kOutputName);
  EXPECT_EQ(written, ExpectedExampleExtract().substr(0, written.size()));
  EXPECT_EQ(FilesExcept(kOutputName), before);
}

TEST_F(EndToEnd, EndsWith217WhenTheConsoleCannotBeWritten) {
  for (StandardOutput output :
       {StandardOutput::kClosed, StandardOutput::kBrokenPipe, StandardOutput::kFull}) {
    RunOptions options;
    options.output = output;
    ProgramRun run = Run(options);
    EXPECT_EQ(run.status, 217) << "closed, broken pipe, /dev/full: " << static_cast<int>(output);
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
  RunOptions options;
  options.inputKind = StandardInput::kClosed;
  ProgramRun run = Run(options);
  ExpectFailureReport(run, kRunning + "Extracted 24 hours of data, press ENTER!",
                      "EInOutError : Invalid file handle");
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
    SCOPED_TRACE(c.file);
    ExpectFailureReport(run, c.before, "EInOutError : Access denied");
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
  ExpectFailureReport(run, kRunning, "EInOutError : Access denied");
}

TEST_F(EndToEnd, NeverFollowsALinkAtTheOutputName) {
  if (ProgramIsWindowsBuild()) GTEST_SKIP() << "no symbolic links under wine";
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini", ExampleControlFile());
  std::filesystem::create_directory("elsewhere");
  std::filesystem::create_symlink("elsewhere/target.txt", kOutputName);
  ProgramRun run = Run();
  ExpectFailureReport(run, kRunning, "EInOutError : Access denied");
  EXPECT_FALSE(PathExists("elsewhere/target.txt"));
  EXPECT_TRUE(std::filesystem::is_symlink(kOutputName));
}

TEST_F(EndToEnd, ReportsALineTooLongForTheMemoryLeft) {
  if (const char* why = WhyNoAddressSpaceLimit()) GTEST_SKIP() << why;
  // The header line is kept whole (it has no TAB), more than the memory left.
  WriteBytes("Vantrimoleks.ini", ExampleControlFile());
  WriteBytes("Morvela_2009_data.xls", std::string(96 << 20, 'x') + "\r\n");
  ExpectFailureReport(Run(AddressSpaceLimit(64 << 20)), kRunning, "EOutOfMemory : Out of memory");
}

TEST_F(EndToEnd, WritesAnOutputLineLargerThanTheMemoryLeftCellByCell) {
  if (const char* why = WhyNoAddressSpaceLimit()) GTEST_SKIP() << why;
  // 9990 columns of a line of 333 cells: the line of "-99" cells becomes
  // 9990 copies of a 996-byte missing code (the value of a control line
  // ends after 999 bytes, the frame's second half with it), 10 MB, within
  // 12 MB of memory.
  std::string columns = "1-333";
  for (int n = 1; n < 30; ++n) columns += ",1-333";
  std::string control = ExampleControlFile();
  control.replace(control.find("20090301"), 8, "20090101");
  control.replace(control.find("20101031"), 8, "20090101");
  control.replace(control.find("1-4, 33-20, 34"), 14, columns);
  control.replace(control.find("(?)"), 3, "(" + std::string(997, 'm') + ")");
  std::string code(996, 'm');
  WriteBytes("Vantrimoleks.ini", control);
  auto line = [](const std::string& cell, int cells) {
    std::string text = cell;
    for (int n = 1; n < cells; ++n) text += "\t" + cell;
    return text + "\r\n";
  };
  WriteBytes("Morvela_2009_data.xls", line("H", 333) + line("5", 333) + line("-99", 333));
  ProgramRun run = Run(AddressSpaceLimit(12 << 20));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, kRunning + "Extracted 24 hours of data, press ENTER!");
  std::string empty(9989, '\t');
  std::string expected = line("H", 9990) + line("5", 9990) + line(code, 9990);
  for (int hour = 3; hour <= 24; ++hour) expected += empty + "\r\n";
  EXPECT_TRUE(ReadBytes(kOutputName) == expected);
}
