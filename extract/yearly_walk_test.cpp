#include "extract/yearly_walk.h"

#include <gtest/gtest.h>

#include <string>

#include "control/control_stop.h"
#include "textio/io_error.h"
#include "tests/test_support.h"

namespace {

// The stop message of DayOfYear, or "" when the text is a date.
std::string DateStop(const std::string& date, std::int32_t& day) {
  try {
    day = DayOfYear(date);
  } catch (const ControlFileStop& stop) {
    return stop.message;
  }
  return "";
}

// A data file of `hours` lines after the header "h1\th2"; line n is "n\t-99".
void WriteYear(std::int32_t year, int hours) {
  std::string text = "h1\th2\r\n";
  for (int n = 1; n <= hours; ++n) text += std::to_string(n) + "\t-99\r\n";
  WriteBytes(DataFileName(year), text);
}

ExtractionSettings Period(std::string first, std::string last) {
  ExtractionSettings settings;
  settings.firstDay = std::move(first);
  settings.lastDay = std::move(last);
  settings.columns = {1, 2};
  settings.columnCount = 2;
  settings.delimiter = ';';
  settings.missingCode = "?";
  settings.outputName = "out.txt";
  return settings;
}

// Output lines "n;?" for the hour lines from..to, after the header line.
std::string Hours(int from, int to) {
  std::string text;
  for (int n = from; n <= to; ++n) text += std::to_string(n) + ";?\r\n";
  return text;
}

}  // namespace

TEST(DayOfYear, NumbersTheDaysOfTheYear) {
  struct Case {
    std::string date;
    std::int32_t day;
  } cases[] = {
      {"20090101", 1},   {"20090301", 60},  {"20091231", 365}, {"20120229", 60},
      {"20120301", 61},  {"20121231", 366}, {"21000301", 60},  {"20000301", 61},
      {"2009$C31", 365}, {"2009x101", 1},   {"2009+1+1", 1},   {"2009 1 1", 1},
      {"2009$A01", 274}, {"00010101", 1},
  };
  for (const Case& c : cases) {
    std::int32_t day = 0;
    EXPECT_EQ(DateStop(c.date, day), "") << c.date;
    EXPECT_EQ(day, c.day) << c.date;
  }
}

TEST(DayOfYear, StopsWithTheTextWhenItIsNoDate) {
  for (std::string date : {"20090231", "20101232", "20091301", "20090001", "20090100",
                           "20090229", "21000229", "00000101", "20091 1 ", "2009-101",
                           "200A0101"}) {
    std::int32_t day = 0;
    EXPECT_EQ(DateStop(date, day), date);
  }
}

TEST(WholeYearWindow, HasALeapDayInEveryFourthYear) {
  EXPECT_EQ(WholeYearWindow(2009).lastHour, 8760);
  EXPECT_EQ(WholeYearWindow(2012).lastHour, 8784);
  EXPECT_EQ(WholeYearWindow(2012).firstHour, 1);
}

TEST(DataFileName, NamesTheYearInDecimal) {
  EXPECT_EQ(DataFileName(2009), "Morvela_2009_data.xls");
}

TEST(RunExtraction, TakesWholeDaysAcrossTheTurnOfTheYear) {
  TempFolder folder;
  WriteYear(2009, 8760);
  WriteYear(2010, 8760);
  EXPECT_EQ(RunExtraction(Period("20091231", "20100101")), 48);
  EXPECT_EQ(ReadBytes("out.txt"), "h1;h2\r\n" + Hours(8737, 8760) + Hours(1, 24));
}

TEST(RunExtraction, TakesOneDayOfALeapYear) {
  TempFolder folder;
  WriteYear(2012, 8784);
  EXPECT_EQ(RunExtraction(Period("20120229", "20120229")), 24);
  EXPECT_EQ(ReadBytes("out.txt"), "h1;h2\r\n" + Hours(1417, 1440));
}

TEST(RunExtraction, CountsTheEmptyLinesOfAFileThatEndsEarly) {
  TempFolder folder;
  WriteYear(2009, 30);
  EXPECT_EQ(RunExtraction(Period("20090102", "20090102")), 24);
  std::string empty;
  for (int n = 0; n < 18; ++n) empty += ";\r\n";
  EXPECT_EQ(ReadBytes("out.txt"), "h1;h2\r\n" + Hours(25, 30) + empty);
}

TEST(RunExtraction, WritesEmptyLinesForAnEmptyColumnList) {
  TempFolder folder;
  WriteYear(2009, 8760);
  ExtractionSettings settings = Period("20090101", "20090101");
  settings.columns.clear();
  settings.columnCount = 0;
  EXPECT_EQ(RunExtraction(settings), 24);
  std::string lines;
  for (int n = 0; n < 25; ++n) lines += "\r\n";
  EXPECT_EQ(ReadBytes("out.txt"), lines);
}

TEST(RunExtraction, TakesNoLineFromAnEmptyWindow) {
  TempFolder folder;
  WriteYear(2009, 8760);
  EXPECT_EQ(RunExtraction(Period("2009$C31", "2009x101")), 0);
  EXPECT_EQ(ReadBytes("out.txt"), "h1;h2\r\n");
}

TEST(RunExtraction, StopsOnABadFirstDayAfterTheHeaderLine) {
  TempFolder folder;
  WriteYear(2009, 8760);
  EXPECT_THROW(RunExtraction(Period("20090231", "20091231")), ControlFileStop);
  // The header line is still in the write buffer, which a stop does not write.
  EXPECT_EQ(ReadBytes("out.txt"), "");
}

TEST(RunExtraction, ReachesAMissingYearAfterTheEarlierOnes) {
  TempFolder folder;
  WriteYear(2009, 8760);
  try {
    RunExtraction(Period("20091201", "20100101"));
    FAIL();
  } catch (const IoFailure& failure) {
    EXPECT_EQ(failure.number, kFileNotFound);
    EXPECT_EQ(failure.operation, "opening \"Morvela_2010_data.xls\" for reading");
    EXPECT_EQ(failure.function, "RunExtraction");
    EXPECT_EQ(failure.file, "extract/yearly_walk.cpp");
  }
  std::string written = ReadBytes("out.txt");
  std::string whole = "h1;h2\r\n" + Hours(8017, 8760);
  EXPECT_EQ(written.size() % 256, 0u);
  EXPECT_EQ(written, whole.substr(0, written.size()));
  EXPECT_GT(written.size(), whole.size() - 256);
}

TEST(RunExtraction, ReadsALaterYearThatIsTheOutputAsFarAsItIsWritten) {
  TempFolder folder;
  WriteYear(2009, 8760);
  ExtractionSettings settings = Period("20091201", "20100101");
  settings.outputName = DataFileName(2010);
  std::string december = "h1;h2\r\n" + Hours(8017, 8760);
#ifndef _WIN32
  // When 2010 is opened, the output holds the 23 blocks due so far; its lines
  // 2 to 25 are the hours of 1 January, each one cell without a TAB.
  EXPECT_EQ(RunExtraction(settings), 744 + 24);
  std::string january;
  for (int n = 8017; n <= 8040; ++n) january += std::to_string(n) + ";?;\r\n";
  EXPECT_EQ(ReadBytes(settings.outputName), december + january);
#else
  // The output is held without sharing, so it cannot be opened as input.
  try {
    RunExtraction(settings);
    FAIL();
  } catch (const IoFailure& failure) {
    EXPECT_EQ(failure.number, kAccessDenied);
  }
  EXPECT_EQ(ReadBytes(settings.outputName), december.substr(0, 23 * 256));
#endif
}
