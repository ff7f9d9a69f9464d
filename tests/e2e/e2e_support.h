// What the end-to-end cases share: the console texts, the example control
// file, an expectation of the example extract worked out without the
// program's code, and a fixture with a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "control/settings.h"
#include "tests/e2e/program_run.h"
#include "tests/test_support.h"

inline const std::string kRunning = "Running, please wait a little...";
inline const std::string kPressEnter = "Press ENTER, make corrections and try again!\r\n";
inline const std::string kOutputName = "Morvela test extract.xl";
inline const std::string kTemplateNotice =
    "\r\n"
    " NB: the control file \"Vantrimoleks.ini\" not found and\r\n"
    " a new example control file is automatically created.\r\n"
    " Press ENTER, edit this file and try again!\r\n";

// The example control file with one sample value replaced.
std::string ExampleWith(const std::string& sample, const std::string& replacement);

// The failure report as the console shows it after `before`, with any
// address and any location lines.
std::regex FailureReport(const std::string& before, const std::string& kindAndMessage);

// Checks that `run` ended with status 217 and that FailureReport matches its
// console.
void ExpectFailureReport(const ProgramRun& run, const std::string& before,
                         const std::string& kindAndMessage);

// The check's report with each warning and error on one line: its lines
// that go on a long one start with 11 spaces.
std::string Unwrapped(std::string console);

// Options that start the check, with standard input at its end.
RunOptions CheckOptions();

// The settings of the example control file.
ExtractionSettings ExampleSettings();

// The example extract from the 2009 and 2010 files in the working folder, by
// the plain walk of tests/reference.h: header line of 2009, then the hour
// lines of the period, columns 1-4, 33 down to 20, 34, TAB-separated, "-99"
// shown as "?".
std::string ExpectedExampleExtract();

// Every file below the working folder but `except`, with its bytes.
std::map<std::string, std::string> FilesExcept(const std::string& except);

// A FIFO at `name` whose writer, once the program opens it, writes the
// pieces in order, each `repeat` times, with a pause between pieces, and
// then closes it: a data file that comes as a stream, as large as wanted
// without taking disk. `whenOpened`, if given, is called once the program
// has opened it, before the first piece. Gives up when nobody opens it
// within a minute.
class FifoFeeder {
 public:
  struct Piece {
    std::string bytes;
    std::size_t repeat = 1;
  };
  FifoFeeder(const std::string& name, std::vector<Piece> pieces, unsigned pauseMs = 0,
             std::function<void()> whenOpened = {});
  ~FifoFeeder();
  FifoFeeder(const FifoFeeder&) = delete;
  FifoFeeder& operator=(const FifoFeeder&) = delete;

 private:
  std::thread writer_;
  std::atomic<bool> stop_{false};
};

// The bytes a program's image spans once it is loaded, from its ELF
// program headers or the SizeOfImage of its PE header; 0 for another file.
std::uint64_t ImageSpanOf(const std::string& program);

// Why a check of peak memory cannot be made for this build, or null when
// it can: the sanitizers keep freed memory for a while, and qemu-user's
// own memory is a process's with the program's.
const char* WhyNoMemoryCheck();

// Peak memory of a run of this build on the smallest input (the example
// control file written), to which a bound of the program's own is added:
// wine's own memory, say.
long BaselinePeakKiB();

// Rewrites data file `name` of the working folder, whose lines end in CR
// LF, with the cells of each line as `change` leaves them: it gets the
// line's number (0 for the header) and its cells, split at each TAB.
void ChangeCells(const std::string& name,
                 const std::function<void(int line, std::vector<std::string>& cells)>& change);

// The settings of a run in a Japanese locale of wine's own choice, which
// gives a Windows program code page 932 (ANSI and console) and UTF-8 names:
// a copy of C.UTF-8 named ja_JP.UTF-8 in `folder`, which is made.
std::vector<std::string> JapaneseLocale(const std::string& folder);

class EndToEnd : public ::testing::Test {
 protected:
  void WriteYears(int first, int last, int columns = 40);
  ProgramRun Run(const RunOptions& options = {}) { return RunProgramIn(folder_.path(), options); }

  TempFolder folder_;
};
