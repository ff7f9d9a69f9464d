#include "extract/yearly_walk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "control/control_stop.h"
#include "tests/caught_failure.h"
#include "tests/memory_files.h"
#include "tests/reference.h"
#include "tests/stop_of.h"
#include "tests/test_support.h"
#include "textio/disk_files.h"
#include "textio/io_error.h"
#include "textio/line_reader.h"

namespace {

// The stop message of DayOfYear, or "" when the text is a date.
std::string DateStop(const std::string& date, std::int32_t& day) {
  return StopOf([&] { day = DayOfYear(date); }).value_or("");
}

// The hour lines of a common and of a leap year.
constexpr int kCommonYear = 8760;
constexpr int kLeapYear = 8784;

// A data file of `hours` lines after the header "h1\th2"; line n is "n\t-99".
std::string Year(int hours, const std::string& lineEnd = "\r\n") {
  std::string text = "h1\th2" + lineEnd;
  for (int n = 1; n <= hours; ++n) text += std::to_string(n) + "\t-99" + lineEnd;
  return text;
}

ExtractionSettings Period(std::string first, std::string last) {
  ExtractionSettings settings;
  settings.firstDay = std::move(first);
  settings.lastDay = std::move(last);
  settings.columns = {1, 2};
  settings.delimiter = ';';
  settings.missingCode = "?";
  settings.outputName = "out.txt";
  return settings;
}

// The converted header line, and the end of every converted hour line.
const std::string kHeaderOut = "h1;h2\r\n";
const std::string kHourOutEnd = ";?\r\n";

// Output lines "n;?" for the hour lines from..to, after the header line.
std::string Hours(int from, int to) {
  std::string text;
  for (int n = from; n <= to; ++n) text += std::to_string(n) + kHourOutEnd;
  return text;
}

// The first and the last hour line of a YYYYMMDD day in its year's file.
int FirstHourOf(const std::string& day) { return ReferenceDayOfYear(day) * 24 - 23; }
int LastHourOf(const std::string& day) { return ReferenceDayOfYear(day) * 24; }

// Output lines of the hours of the days first to last of one year.
std::string Days(const std::string& first, const std::string& last) {
  return Hours(FirstHourOf(first), LastHourOf(last));
}

class RunExtractionInMemory : public ::testing::Test {
 protected:
  std::int32_t Run(const ExtractionSettings& settings) { return RunExtraction(settings, files_); }
  MemoryFiles files_;
};

}  // namespace

TEST(DayOfYear, NumbersTheDaysOfTheYear) {
  struct Case {
    std::string date;
    std::int32_t day;
  } cases[] = {
      {"20090101", 1},   {"20090301", 60}, {"20091231", 365}, {"20120229", 60},  {"20120301", 61},
      {"20121231", 366}, {"21000301", 60}, {"20000301", 61},  {"2009$C31", 365}, {"2009x101", 1},
      {"2009+1+1", 1},   {"2009 1 1", 1},  {"2009$A01", 274}, {"00010101", 1},
  };
  for (const Case& c : cases) {
    std::int32_t day = 0;
    EXPECT_EQ(DateStop(c.date, day), "") << c.date;
    EXPECT_EQ(day, c.day) << c.date;
  }
}

TEST(DayOfYear, StopsWithTheTextWhenItIsNoDate) {
  for (std::string date : {"20090231", "20101232", "20091301", "20090001", "20090100", "20090229",
                           "21000229", "00000101", "20091 1 ", "2009-101", "200A0101"}) {
    std::int32_t day = 0;
    EXPECT_EQ(DateStop(date, day), date);
  }
}

TEST_F(RunExtractionInMemory, KnowsTheLastDayOfEveryMonthAsFirstAndAsLastDay) {
  // In a leap and in a common year, the last day of every month starts and
  // ends a period at its own hours, and the day after it is no date.
  constexpr int kMonthLength[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  auto date = [](int year, int month, int day) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
    return std::string(text);
  };
  for (int year : {2008, 2009}) {
    const int days = year % 4 == 0 ? 366 : 365;
    files_.files[DataFileName(year)] = Year(days * 24);
    int dayOfYear = 0;
    for (int month = 1; month <= 12; ++month) {
      const int length = kMonthLength[month - 1] + (month == 2 && days == 366 ? 1 : 0);
      dayOfYear += length;
      const std::string last = date(year, month, length);
      const std::string after = date(year, month, length + 1);
      SCOPED_TRACE(last);
      files_.files.erase("out.txt");
      EXPECT_EQ(Run(Period(last, date(year, 12, 31))), (days - dayOfYear + 1) * 24);
      EXPECT_EQ(files_.files["out.txt"], "h1;h2\r\n" + Hours(dayOfYear * 24 - 23, days * 24));
      files_.files.erase("out.txt");
      EXPECT_EQ(Run(Period(date(year, 1, 1), last)), dayOfYear * 24);
      EXPECT_EQ(files_.files["out.txt"], "h1;h2\r\n" + Hours(1, dayOfYear * 24));
      files_.files.erase("out.txt");
      EXPECT_EQ(StopOf([&] { Run(Period(after, date(year, 12, 31))); }), after);
      files_.files.erase("out.txt");
      EXPECT_EQ(StopOf([&] { Run(Period(date(year, 1, 1), after)); }), after);
    }
  }
}

TEST(WholeYearWindow, HasALeapDayInEveryFourthYear) {
  EXPECT_EQ(WholeYearWindow(2009).lastHour, kCommonYear);
  EXPECT_EQ(WholeYearWindow(2012).lastHour, kLeapYear);
  EXPECT_EQ(WholeYearWindow(2012).firstHour, 1);
}

TEST(DataFileName, NamesTheYearInDecimal) {
  EXPECT_EQ(DataFileName(2009), "Morvela_2009_data.xls");
}

TEST_F(RunExtractionInMemory, TakesWholeDaysAcrossTheTurnOfTheYear) {
  files_.files[DataFileName(2009)] = Year(kCommonYear);
  files_.files[DataFileName(2010)] = Year(kCommonYear);
  EXPECT_EQ(Run(Period("20091231", "20100101")), 2 * 24);
  EXPECT_EQ(files_.files["out.txt"],
            kHeaderOut + Days("20091231", "20091231") + Days("20100101", "20100101"));
}

TEST_F(RunExtractionInMemory, TakesOneDayOfALeapYear) {
  files_.files[DataFileName(2012)] = Year(kLeapYear);
  EXPECT_EQ(Run(Period("20120229", "20120229")), 24);
  EXPECT_EQ(files_.files["out.txt"], kHeaderOut + Days("20120229", "20120229"));
}

TEST_F(RunExtractionInMemory, CountsTheEmptyLinesOfAFileThatEndsEarly) {
  // The file ends within the hours of 2 January.
  constexpr int kLines = 30;
  files_.files[DataFileName(2009)] = Year(kLines);
  EXPECT_EQ(Run(Period("20090102", "20090102")), 24);
  std::string empty;
  for (int n = kLines; n < LastHourOf("20090102"); ++n) empty += ";\r\n";
  EXPECT_EQ(files_.files["out.txt"], kHeaderOut + Hours(FirstHourOf("20090102"), kLines) + empty);
}

TEST_F(RunExtractionInMemory, WritesEmptyLinesForAnEmptyColumnList) {
  files_.files[DataFileName(2009)] = Year(kCommonYear);
  ExtractionSettings settings = Period("20090101", "20090101");
  settings.columns.clear();
  EXPECT_EQ(Run(settings), 24);
  std::string lines;
  for (int n = 0; n < 1 + 24; ++n) lines += "\r\n";  // the header line and 24 hours
  EXPECT_EQ(files_.files["out.txt"], lines);
}

TEST_F(RunExtractionInMemory, TakesNoLineFromAnEmptyWindow) {
  files_.files[DataFileName(2009)] = Year(kCommonYear);
  EXPECT_EQ(Run(Period("2009$C31", "2009x101")), 0);
  EXPECT_EQ(files_.files["out.txt"], kHeaderOut);
}

TEST_F(RunExtractionInMemory, StopsOnABadFirstDayAfterTheHeaderLine) {
  // The header line is written as far as its blocks were due: not at all
  // for a short one, all but the last block of a long one.
  for (std::size_t headerSize : {5u, 600u}) {
    MemoryFiles files;
    std::string header = std::string(headerSize - 3, 'h') + "\t-99";
    const std::string year = Year(kCommonYear);
    files.files[DataFileName(2009)] = header + year.substr(year.find("\r\n"));
    EXPECT_EQ(StopOf([&] { RunExtraction(Period("20090231", "20091231"), files); }), "20090231");
    std::string whole = header.substr(0, headerSize - 3) + ";?\r\n";
    EXPECT_EQ(files.files["out.txt"], DueBlocksOf(whole)) << headerSize;
  }
}

TEST_F(RunExtractionInMemory, StopsOnABadLastDayWithTheEarlierYearsWritten) {
  files_.files[DataFileName(2009)] = Year(kCommonYear);
  files_.files[DataFileName(2010)] = Year(kCommonYear);
  EXPECT_EQ(StopOf([&] { Run(Period("20091201", "20101301")); }), "20101301");
  std::string december = kHeaderOut + Days("20091201", "20091231");
  EXPECT_EQ(files_.files["out.txt"], DueBlocksOf(december));
}

TEST_F(RunExtractionInMemory, ReachesAMissingYearAfterTheEarlierOnes) {
  files_.files[DataFileName(2009)] = Year(kCommonYear);
  IoFailure failure = CaughtFailure([&] { Run(Period("20091201", "20100101")); });
  EXPECT_EQ(failure.number, kFileNotFound);
  EXPECT_EQ(failure.operation, "opening \"Morvela_2010_data.xls\" for reading");
  EXPECT_EQ(failure.function, "ExtractYears");
  EXPECT_EQ(failure.file, "extract/yearly_walk.cpp");
  std::string december = kHeaderOut + Days("20091201", "20091231");
  EXPECT_EQ(files_.files["out.txt"], DueBlocksOf(december));
}

TEST_F(RunExtractionInMemory, NeverReadsTheOutputItIsWriting) {
  // The output named as a later year's data file is refused when that year
  // is reached, as a file held open by another program would be.
  files_.files[DataFileName(2009)] = Year(kCommonYear);
  ExtractionSettings settings = Period("20091231", "20100102");
  settings.outputName = DataFileName(2010);
  EXPECT_EQ(CaughtFailure([&] { Run(settings); }).number, kAccessDenied);
  std::string written = kHeaderOut + Days("20091231", "20091231");
  EXPECT_EQ(files_.files[settings.outputName], DueBlocksOf(written));
}

TEST_F(RunExtractionInMemory, SeesReadsAndWritesInTheOrderOfAWriterThatWritesAtOnce) {
  // Reads of 1000 bytes cut lines anywhere. Before every read and the close
  // of a data file, the output must hold exactly the blocks that were due:
  // those of the output lines of every input line that had come in whole.
  const std::string data = Year(kCommonYear, "\n");
  files_.files[DataFileName(2009)] = data;
  files_.readSize = 1000;
  ASSERT_EQ(Run(Period("20091201", "20091231")), 31 * 24);
  std::vector<std::size_t> lineEnds;  // offset of each input line's LF
  for (std::size_t at = data.find('\n'); at != std::string::npos; at = data.find('\n', at + 1)) {
    lineEnds.push_back(at);
  }
  const std::size_t december = static_cast<std::size_t>(FirstHourOf("20091201"));
  auto storedAfter = [&](std::size_t delivered) {  // output bytes of the lines in `delivered`
    std::size_t stored = 0;
    for (std::size_t line = 0; line < lineEnds.size() && lineEnds[line] < delivered; ++line) {
      if (line == 0) stored += kHeaderOut.size();
      if (line >= december) {  // line n is hour n
        stored += std::to_string(line).size() + kHourOutEnd.size();
      }
    }
    return stored;
  };
  int checked = 0;
  for (const MemoryFiles::Operation& operation : files_.log) {
    if (operation.name != DataFileName(2009) || operation.what == "open") continue;
    EXPECT_EQ(operation.writtenBefore, DueBytes(storedAfter(operation.readBefore)))
        << operation.what << " after " << operation.readBefore << " bytes";
    ++checked;
  }
  EXPECT_GT(checked, 50);
}

TEST_F(RunExtractionInMemory, OnlyScansTheLinesItSkipsAndTheCellsItDoesNotNeed) {
  // A line of 5 MB before the period, and a line whose cells after the
  // second run on for 5 MB, go through the reader's first buffer.
  std::string data = Year(kCommonYear);
  std::string hugeSkipped = std::string(5000000, 's');
  std::string hugeTail = "\tx" + std::string(5000000, 't');
  std::size_t first = data.find("1\t-99\r\n");
  data.replace(first, 5, hugeSkipped);  // hour 1: skipped
  std::size_t january2 = data.find("\r\n25\t-99\r\n") + 2;
  data.insert(january2 + 6, hugeTail);  // hour 25: taken
  files_.files[DataFileName(2009)] = data;
  EXPECT_EQ(Run(Period("20090102", "20090102")), 24);
  EXPECT_EQ(files_.files["out.txt"], kHeaderOut + Days("20090102", "20090102"));
  EXPECT_LE(files_.largestRead, LineReader::kDefaultBufferSize);
}

TEST(RunExtraction, ExtractsFromFilesOnDisk) {
  TempFolder folder;
  DiskFiles disk;
  WriteBytes(DataFileName(2012), Year(kLeapYear));
  EXPECT_EQ(RunExtraction(Period("20120229", "20120229"), disk), 24);
  EXPECT_EQ(ReadBytes("out.txt"), kHeaderOut + Days("20120229", "20120229"));
}
