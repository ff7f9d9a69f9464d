// End-to-end cases: the built program in a temporary folder with generated
// yearly files, compared byte for byte.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <fcntl.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/program_run.h"
#include "tests/reference.h"
#include "tests/test_support.h"

TEST_F(EndToEnd, WritesTheExampleControlFileWhenNoneIsThere) {
  ProgramRun run = Run(InputOf("\r\n"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, kTemplateNotice);
  EXPECT_EQ(ReadBytes("Vantrimoleks.ini"), ExampleControlFile());
}

TEST_F(EndToEnd, RunsTheExampleExtraction) {
  WriteYears(2009, 2010);
  Run();  // writes the example control file
  ProgramRun run = Run(InputOf("\r\n"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, kRunning + "Extracted 14640 hours of data, press ENTER!");
  std::string extract = ReadBytes(kOutputName);
  EXPECT_EQ(extract, ExpectedExampleExtract());
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = extract.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 14641u);
}

TEST_F(EndToEnd, WaitsForEnterAfterEveryOrderlyEnd) {
  // Standard input is a pipe that stays open and empty until ENTER comes,
  // 300 ms later: every orderly end waits for it, takes its line end and
  // leaves what follows.
  std::string period = ExampleWith("20090301", "20120229");
  period.replace(period.find("20101031"), 8, "20120229");
  std::string badDay = ExampleWith("20090301", "20120230");
  badDay.replace(badDay.find("20101031"), 8, "20120301");
  struct Case {
    const char* what;
    std::string control;  // none: the example file is written
    std::string console;
  } cases[] = {
      {"the example file written", "", kTemplateNotice},
      {"a stop over a control line", ExampleWith("(?)", "?"),
       "Error in the ini-file:   Missing entry in the output: ?\r\n" + kPressEnter},
      {"a stop over a day", badDay, kRunning + "Error in the ini-file: 20120230\r\n" + kPressEnter},
      {"a finished extraction", period, kRunning + "Extracted 24 hours of data, press ENTER!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    WriteYears(2012, 2012);
    if (!c.control.empty()) WriteBytes("Vantrimoleks.ini", c.control);
    ProgramRun run = RunProgramIn(folder.path(), PipedInput({"", "\nrest"}));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, c.console);
    EXPECT_EQ(run.leftInput, "rest");
  }
}

TEST_F(EndToEnd, ReadsADataFileThatAnotherRunIsReading) {
  if (ProgramIsWindowsBuild()) GTEST_SKIP() << "a Windows program opens what it reads unshared";
  // Another run reading the 2010 file holds a shared lock on it, as every
  // run does on what it reads: both read it at once.
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini", ExampleControlFile());
  int other = ::open("Morvela_2010_data.xls", O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(other, LOCK_SH), 0);
  ProgramRun run = Run();
  ::close(other);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, kRunning + "Extracted 14640 hours of data, press ENTER!");
  EXPECT_TRUE(ReadBytes(kOutputName) == ExpectedExampleExtract());
}

TEST_F(EndToEnd, StopsOnABadControlLineBeforeAnyOutput) {
  WriteYears(2009, 2010);
  struct Case {
    std::string sample, replacement, message;
  } cases[] = {
      {"20090301", "2009031", "First day to extract YYYYMMDD: 2009031"},
      {"20101031", "20090228", " Last day to extract YYYYMMDD: 20090228"},
      // The year is four decimal digits: a byte 0 would end its number early.
      {"20101031",
       std::string("201\0"
                   "1031",
                   8),
       " Last day to extract YYYYMMDD: " + std::string("201\0"
                                                       "1031",
                                                       8)},
      {"1-4, 33-20, 34", "all", "   List of columns to extract: all"},
      {"(\t)", "\t", "Delimiter in the output table: \t"},
      {"(?)", "?", "  Missing entry in the output: ?"},
      {"1-4, 33-20, 34", "1-4, 12-", "illegal subrange in the variable list"},
      {"1-4, 33-20, 34", "99999999999", "illegal number in the variable list"},
      // Columns that no data line has: 1257, 0, and a range down to -3.
      {"1-4, 33-20, 34", "1 2 5 7", "illegal number in the variable list"},
      {"1-4, 33-20, 34", "1, 0", "illegal number in the variable list"},
      {"1-4, 33-20, 34", "1--3", "illegal subrange in the variable list"},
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
  EXPECT_EQ(run.console,
            "Error in the ini-file: this name is used, change name or delete the old file!\r\n" +
                kPressEnter);
  EXPECT_EQ(ReadBytes(kOutputName), "the user's own table");
}

TEST_F(EndToEnd, StopsOnABadDayWithTheBlocksDueWritten) {
  // A bad first day is found after the header line is converted (it is
  // still in the write buffer); a bad last day when its year is reached,
  // after all of 2009. The output keeps the whole blocks that were due.
  WriteYears(2009, 2010);
  ExtractionSettings settings = ExampleSettings();
  struct Case {
    std::string sample, day, extractedBefore;  // the period extracted before the stop
  } cases[] = {{"20090301", "20090231", ""}, {"20101031", "20101232", "20090301-20091231"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    std::filesystem::remove(kOutputName);
    WriteBytes("Vantrimoleks.ini", ExampleWith(c.sample, c.day));
    ProgramRun run = Run();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, kRunning + "Error in the ini-file: " + c.day + "\r\n" + kPressEnter);
    std::string before;  // the header line alone, or the extract of 2009
    if (!c.extractedBefore.empty()) {
      settings.firstDay = c.extractedBefore.substr(0, 8);
      settings.lastDay = c.extractedBefore.substr(9);
      before = ReferenceExtract(settings);
    }
    EXPECT_EQ(ReadBytes(kOutputName), DueBlocksOf(before));
  }
}

TEST_F(EndToEnd, ReportsAMissingDataFileAndWhereItWasLookedFor) {
  // Also in a working folder of 256 bytes and more.
  std::vector<std::string> folders = {folder_.path()};
  if (!ProgramIsWindowsBuild()) {  // wine's working folder is at most MAX_PATH long
    std::string deep = folder_.path();
    for (int depth = 0; depth < 6; ++depth) deep += "/" + std::string(60, 'd');
    std::filesystem::create_directories(deep);
    folders.push_back(deep);
  }
  for (const std::string& folder : folders) {
    SCOPED_TRACE(folder.size());
    std::filesystem::current_path(folder);
    WriteYears(2009, 2009);
    WriteBytes("Vantrimoleks.ini", ExampleControlFile());
    ProgramRun run = RunProgramIn(folder);
    ExpectFailureReport(run, kRunning, "EInOutError : File not found");
    std::string where =
        "opening \"Morvela_2010_data.xls\" in \"" + ProgramFolder(folder) + "\" for reading\r\n";
    EXPECT_NE(run.console.find(where), std::string::npos) << run.console;
    std::string written = ReadBytes(kOutputName);
    EXPECT_EQ(written, ExpectedExampleExtract().substr(0, written.size()));
  }
}

TEST_F(EndToEnd, ReportsTheCodeAddressAsAnOffsetIntoTheProgram) {
  // The same on every run of a build, and inside the program's image as it
  // is loaded: an address with the image's base (0x400000 of a Linux
  // program, say) lies past its end.
  std::uint64_t span = ImageSpanOf(ProgramUnderTest());
  ASSERT_GT(span, 0u) << ProgramUnderTest();
  std::vector<std::string> addresses;
  for (int run = 0; run < 2; ++run) {
    WriteBytes("Vantrimoleks.ini", ExampleControlFile());
    ProgramRun missing = Run();
    std::smatch address;
    ASSERT_TRUE(
        std::regex_search(missing.console, address, std::regex("occurred at \\$([0-9A-F]{8}) :")))
        << missing.console;
    addresses.push_back(address[1]);
    std::uint64_t offset = std::stoull(address[1], nullptr, 16);
    EXPECT_GT(offset, 0u);
    EXPECT_LT(offset, span) << address[1];
    std::filesystem::remove("Vantrimoleks.ini");
    std::filesystem::remove(kOutputName);
  }
  EXPECT_EQ(addresses[0], addresses[1]);
}

TEST_F(EndToEnd, ReportsAnOutputRemovedWhileItWasWritten) {
  if (ProgramIsWindowsBuild()) GTEST_SKIP() << "a file open without sharing cannot be removed";
  // While the program waits for the bytes of its data file (a FIFO), another
  // program removes the output. Nothing is left of it, so the run fails with
  // "File not found"; with a second name kept, the output is all there.
  const std::string expected = "Date\tT\r\n" + [] {
    std::string hours;
    for (int hour = 0; hour < 24; ++hour) hours += "1\t?\r\n";
    return hours;
  }();
  for (bool keptName : {false, true}) {
    SCOPED_TRACE(keptName ? "a second name kept" : "removed");
    TempFolder folder;
    std::string control = ExampleWith("20090301", "20090101");
    control.replace(control.find("20101031"), 8, "20090101");
    control.replace(control.find("1-4, 33-20, 34"), 14, "1-2");
    WriteBytes("Vantrimoleks.ini", control);
    std::string output = folder.path() + "/" + kOutputName;
    std::string kept = folder.path() + "/kept.xl";
    ProgramRun run;
    {
      FifoFeeder feeder("Morvela_2009_data.xls", {{"Date\tT\r\n"}, {"1\t-99\r\n", 24}}, 0, [&] {
        if (keptName) std::filesystem::create_hard_link(output, kept);
        std::filesystem::remove(output);
      });
      run = RunProgramIn(folder.path());
    }
    EXPECT_FALSE(PathExists(kOutputName));
    if (keptName) {
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.console, kRunning + "Extracted 24 hours of data, press ENTER!");
      EXPECT_EQ(ReadBytes("kept.xl"), expected);
    } else {
      ExpectFailureReport(run, kRunning, "EInOutError : File not found");
      std::string where = "  closing \"" + kOutputName + "\" in \"" + folder.path() +
                          "\": it was removed while it was written\r\n";
      EXPECT_NE(run.console.find(where), std::string::npos) << run.console;
    }
  }
}

TEST_F(EndToEnd, ReportsAnOutputChangedInSizeWhileItWasWritten) {
  if (ProgramIsWindowsBuild()) GTEST_SKIP() << "a file open without sharing cannot be changed";
  // When the program opens the 2010 file (a FIFO), the lines of 2009 are
  // written out but for the last block; then another program shortens the
  // output, to nothing (truncate -s 0) or by less than a block or by many,
  // appends to it, or extends it with a hole. The rest goes on at the new
  // end: the run fails with "Disk Full", and the file holds what was left
  // of it and then the rest.
  std::string year2009 = "Date\tT\r\n";
  for (int hour = 1; hour <= 8760; ++hour) year2009 += std::to_string(hour) + "\t-99\r\n";
  std::string expected = "Date\tT\r\n";
  for (int hour = 8017; hour <= 8760; ++hour) expected += std::to_string(hour) + "\t?\r\n";
  for (int hour = 1; hour <= 24; ++hour) expected += "10-" + std::to_string(hour) + "\t?\r\n";
  std::vector<FifoFeeder::Piece> year2010{{"Date\tT\r\n"}};
  for (int hour = 1; hour <= 24; ++hour)
    year2010.push_back({"10-" + std::to_string(hour) + "\t-99\r\n"});
  struct Change {
    const char* what;
    std::uintmax_t cut;    // bytes cut off; all of them for 0
    std::string appended;  // bytes written at its end
    std::uintmax_t hole;   // bytes it is extended by
  };
  const Change changes[] = {
      {"shortened to nothing", 0, "", 0},
      {"shortened by 100 bytes", 100, "", 0},
      {"shortened by 3000 bytes", 3000, "", 0},
      {"appended to", UINTMAX_MAX, "another program's line\r\n", 0},
      {"extended", UINTMAX_MAX, "", 4096},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    const std::uintmax_t cut = change.cut;
    const bool shortened = cut != UINTMAX_MAX;
    TempFolder folder;
    std::string control = ExampleWith("20090301", "20091201");
    control.replace(control.find("20101031"), 8, "20100101");
    control.replace(control.find("1-4, 33-20, 34"), 14, "1-2");
    WriteBytes("Vantrimoleks.ini", control);
    WriteBytes("Morvela_2009_data.xls", year2009);
    std::string output = folder.path() + "/" + kOutputName;
    std::uintmax_t written = 0;
    std::uintmax_t kept = 0;
    ProgramRun run;
    {
      FifoFeeder feeder("Morvela_2010_data.xls", year2010, 0, [&] {
        written = std::filesystem::file_size(output);
        if (shortened) {
          kept = cut == 0 || cut > written ? 0 : written - cut;
          std::filesystem::resize_file(output, kept);
        } else if (!change.appended.empty()) {
          std::FILE* other = std::fopen(output.c_str(), "ab");
          if (other != nullptr) {
            std::fputs(change.appended.c_str(), other);
            std::fclose(other);
          }
        } else {
          std::filesystem::resize_file(output, written + change.hole);
        }
      });
      run = RunProgramIn(folder.path());
    }
    ASSERT_GT(written, 3000u);  // whole blocks of 2009
    ExpectFailureReport(run, kRunning, "EInOutError : Disk Full");
    std::string where = "  closing \"" + kOutputName + "\" in \"" + folder.path() + "\": it was " +
                        (shortened ? "shortened" : "changed by another program") +
                        " while it was written\r\n";
    EXPECT_NE(run.console.find(where), std::string::npos) << run.console;
    std::string between = shortened ? "" : change.appended + std::string(change.hole, '\0');
    EXPECT_EQ(ReadBytes(kOutputName),
              expected.substr(0, shortened ? kept : written) + between + expected.substr(written));
  }
}

TEST_F(EndToEnd, ReportsAnOutputNameThatIsADirectory) {
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini", ExampleControlFile());
  std::filesystem::create_directory(kOutputName);
  ProgramRun run = Run();
  ExpectFailureReport(run, kRunning, "EInOutError : Access denied");
}

TEST_F(EndToEnd, ReportsAnOutputNameInAMissingFolder) {
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini", ExampleWith(kOutputName, "no such folder/" + kOutputName));
  ProgramRun run = Run();
  ExpectFailureReport(run, kRunning, "EInOutError : Invalid filename");
}

TEST_F(EndToEnd, ReportsAnOutputNameWithACharacterWindowsForbids) {
  if (!ProgramIsWindowsBuild()) GTEST_SKIP() << "any byte but / and NUL may stand in a name here";
  // Also in the \\?\ form of a name, which would take them.
  WriteYears(2009, 2010);
  for (std::string name : {"extract?.xl", "a*b", "a<b", "a>b", "a|b", "a\"b",
                           "\\\\?\\GLOBALROOT\\Device\\Null", "\\\\?\\C:\\out.txt"}) {
    SCOPED_TRACE(name);
    WriteBytes("Vantrimoleks.ini", ExampleWith(kOutputName, name));
    auto before = FilesExcept("");
    ExpectFailureReport(Run(), kRunning, "Exception : Unknown Run-Time error : 123");
    EXPECT_EQ(FilesExcept(""), before);
  }
}

TEST_F(EndToEnd, RefusesAnOutputNameThatOpensADevice) {
  if (!ProgramIsWindowsBuild()) GTEST_SKIP() << "Windows device names";
  // The output is always a new disk file: a device, in any spelling, is a
  // name in use.
  WriteYears(2009, 2010);
  for (std::string name : {"NUL", "con", "aux.txt", "COM1", "\\\\.\\NUL", "//./nul", "\\/.\\nul",
                           "\\\\.\\pipe\\vantrimoleks"}) {
    SCOPED_TRACE(name);
    WriteBytes("Vantrimoleks.ini", ExampleWith(kOutputName, name));
    ProgramRun run = Run();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console,
              "Error in the ini-file: this name is used, change name or delete the old file!\r\n" +
                  kPressEnter);
  }
}

TEST_F(EndToEnd, TakesAnOutputNameAsUtf8OrInTheAnsiCodePage) {
  if (!ProgramIsWindowsBuild()) GTEST_SKIP() << "names are bytes here";
  // Notepad saves UTF-8; older files are ANSI. Wine keeps its files' names
  // in UTF-8, so the name on disk shows the characters the program took. A
  // locale of wine's own choice sets the ANSI code page: a copy of C.UTF-8
  // under the name of a Japanese locale gives code page 932 and UTF-8 names.
  std::string locales = folder_.path() + ".locale";
  const std::vector<std::string> japanese = JapaneseLocale(locales);
  struct Case {
    std::string name;  // as the control file holds it
    std::vector<std::string> environment;
    std::string created;  // in UTF-8
  } cases[] = {
      {"M\xc3\xa4rz.txt", {}, "M\xc3\xa4rz.txt"},  // UTF-8
      {"M\xe4rz.txt", {}, "M\xc3\xa4rz.txt"},      // ANSI, code page 1252
      {"\xe3\x83\x9d\xe3\x82\xa4\xe3\x83\xb3\xe3\x83\x88.txt",
       {},
       "\xe3\x83\x9d\xe3\x82\xa4\xe3\x83\xb3\xe3\x83\x88.txt"},
      // The ANSI form in code page 932, whose first character ends in the byte of '|'.
      {"\x83\x7c\x83\x43\x83\x93\x83\x67.txt", japanese,
       "\xe3\x83\x9d\xe3\x82\xa4\xe3\x83\xb3\xe3\x83\x88.txt"},
  };
  WriteYears(2009, 2010);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.created);
    WriteBytes("Vantrimoleks.ini", ExampleWith(kOutputName, c.name));
    RunOptions options;
    options.environment = c.environment;
    ProgramRun run = Run(options);
    EXPECT_EQ(run.console, kRunning + "Extracted 14640 hours of data, press ENTER!");
    EXPECT_EQ(ReadBytes(c.created), ExpectedExampleExtract());
    std::filesystem::remove(c.created);
    EXPECT_EQ(FilesExcept("Vantrimoleks.ini").size(), 2u);  // nothing but the data files
  }
  std::filesystem::remove_all(locales);
}

TEST_F(EndToEnd, WritesAnOutputWhoseFullPathIsLongerThanMaxPath) {
  // 255 characters of name in a folder: more than MAX_PATH (260) in all,
  // which the wide file functions take in the long form of the path.
  WriteYears(2009, 2010);
  std::string folder(40, 'f');
  std::string name = folder + "/" + std::string(210, 'n') + ".txt";
  ASSERT_GT(ProgramFolder(folder_.path()).size() + 1 + name.size(), 260u);
  std::filesystem::create_directory(folder);
  WriteBytes("Vantrimoleks.ini", ExampleWith(kOutputName, name));
  ProgramRun run = Run();
  EXPECT_EQ(run.console, kRunning + "Extracted 14640 hours of data, press ENTER!");
  EXPECT_EQ(ReadBytes(name), ExpectedExampleExtract());
  // A failure on such a path names the full path and its length.
  std::string missing = std::string(40, 'm') + "/" + std::string(210, 'n') + ".txt";
  WriteBytes("Vantrimoleks.ini", ExampleWith(kOutputName, missing));
  run = Run();
  ExpectFailureReport(run, kRunning, "EInOutError : Invalid filename");
  if (ProgramIsWindowsBuild()) {
    std::string full = ProgramFolder(folder_.path()) + "\\" + std::string(40, 'm') + "\\" +
                       std::string(210, 'n') + ".txt";
    std::string where = "creating \"" + missing + "\" in \"" + ProgramFolder(folder_.path()) +
                        "\", full path \"" + full + "\" (" + std::to_string(full.size()) +
                        " characters)\r\n";
    EXPECT_NE(run.console.find(where), std::string::npos) << run.console;
  }
}

TEST_F(EndToEnd, NamesTheFullPathInAReportFromTwoHundredAndSixtyCharactersOn) {
  if (!ProgramIsWindowsBuild()) GTEST_SKIP() << "no full path in reports here";
  // A name in a folder that does not exist, whose full path is 259
  // characters (MAX_PATH with its closing null) and then 260.
  WriteYears(2009, 2010);
  const std::string folder = ProgramFolder(folder_.path()) + "\\";
  for (std::size_t length : {std::size_t{259}, std::size_t{260}}) {
    SCOPED_TRACE(length);
    std::string name = std::string(40, 'm') + "\\";
    name += std::string(length - folder.size() - name.size() - 4, 'n') + ".txt";
    ASSERT_EQ(folder.size() + name.size(), length);
    WriteBytes("Vantrimoleks.ini", ExampleWith(kOutputName, name));
    ProgramRun run = Run();
    ExpectFailureReport(run, kRunning, "EInOutError : Invalid filename");
    std::string where = "creating \"" + name + "\" in \"" + ProgramFolder(folder_.path()) + "\"";
    if (length == 260) {
      where += ", full path \"" + folder + name + "\" (260 characters)";
    }
    EXPECT_NE(run.console.find(where + "\r\n"), std::string::npos) << run.console;
  }
}

TEST_F(EndToEnd, ReportsADriveRelativeNameWithTheFolderWindowsTookItIn) {
  if (!ProgramIsWindowsBuild()) GTEST_SKIP() << "no drives here";
  // Wine's drive C has C:\ as its current folder; the test's folder is on Z:.
  WriteYears(2009, 2010);
  struct Case {
    std::string name;
    std::string folder;
  } cases[] = {
      {"C:no such folder\\out.txt", "C:\\"},
      {"\\no such folder\\out.txt", "Z:\\"},
      {"no such folder\\out.txt", ProgramFolder(folder_.path())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes("Vantrimoleks.ini", ExampleWith(kOutputName, c.name));
    ProgramRun run = Run();
    ExpectFailureReport(run, kRunning, "EInOutError : Invalid filename");
    std::string where = "creating \"" + c.name + "\" in \"" + c.folder + "\"\r\n";
    EXPECT_NE(run.console.find(where), std::string::npos) << run.console;
  }
}

TEST_F(EndToEnd, ReportsADataFileHeldOpenByAnotherProgram) {
  if (!ProgramIsWindowsBuild()) GTEST_SKIP() << "files are not locked against other programs here";
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini", ExampleControlFile());
  FileHolder holder("Morvela_2010_data.xls");
  ASSERT_TRUE(holder.held()) << "set VANTRIMOLEKS_HOLD_FILE to the hold_file helper";
  ProgramRun run = Run();
  ExpectFailureReport(run, kRunning, "EInOutError : Access denied");
  std::string written = ReadBytes(kOutputName);
  EXPECT_EQ(written, ExpectedExampleExtract().substr(0, written.size()));
  EXPECT_GT(written.size(), 7344u * 60u);  // the whole of 2009 was extracted first
}
