/*
 * Holds the wording of the cures to whole expected sentences, so that a changed word, number or
 * full stop in them fails a case here. A control file is built in memory with one line replaced,
 * the control reader turns it into a reading with its problems, and the first of these goes to
 * CureOf together with a fixed header. CalendarDayCure takes the day itself, so its cases need no
 * control file. The last test covers a problem for which CureOf gives no cure at all.
 */
#include "check/cures.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/memory_files.h"

namespace {

// The control lines of a file whose line `line` (0 to 5) is `text`.
std::string ControlFileWith(int line, const std::string& text) {
  // Apart from the replaced line the values are meant to be taken by the reader, so that the first
  // problem found is about the line under test. The first day here also serves as the bound for a
  // last day: 20090201 is refused because it comes before 20090301.
  std::vector<std::string> lines = {
      "=== CONTROL LINES", "First day: 20090301", "Last day: 20101031", "Columns: 1-4",
      "Delimiter: (;)",    "Missing: (?)",        "Output: out.txt"};
  lines[static_cast<std::size_t>(line + 1)] = text;
  std::string bytes;
  for (const std::string& each : lines) bytes += each + "\r\n";
  return bytes;
}

// A column's number is its place in this list counted from 1, which is why the cure for "Time"
// says column 2. The file name appears word for word in the cures for column names.
const ColumnHeader kHeader{{"Date", "Time", "T_air_10m"}, "Morvela_2009_data.xls"};

}  // namespace

// Changes to the fixed control file, to kHeader or to the limits of the data show up in these
// sentences, since the cures quote them. A case that expects no cure leaves its text empty.
TEST(CureOf, SaysWhatToWriteForEachRefusedValue) {
  // One byte past the 255 that a run takes, the shortest name refused for its length.
  const std::string longName(256, 'n');
  // Some cases rest on a count or a choice. In 10/31/2010 the middle group, 31, can be no month,
  // so month and day change places and give 20101031. Thirty ranges of 333 columns and one of 11
  // make 9990 + 11 = 10001, one too many. The eight full-width digits are five different
  // characters, told as the first "and 4 other characters".
  const struct {
    const char* what;
    // The index of the control line, the same number by which CureOf picks the line from the
    // reading and chooses the kind of cure.
    int line;
    std::string text;
    std::string cure;  // the whole cure; empty: none
  } cases[] = {
      {"a date with hyphens", kFirstDayLine, "First day: 2009-03-01",
       "a day is written YYYYMMDD: write 20090301."},
      {"a date with dots", kFirstDayLine, "First day: 01.03.2009",
       "a day is written YYYYMMDD: write 20090301."},
      {"a date with slashes, month first", kLastDayLine, "Last day: 10/31/2010",
       "a day is written YYYYMMDD: write 20101031."},
      {"seven digits", kFirstDayLine, "First day: 2009031",
       "a day is written with 8 digits, YYYYMMDD, as 20040101 for 1 January 2004."},
      {"a day before the data", kFirstDayLine, "First day: 20031231",
       "\"20031231\" lies outside the data: the data cover 20040101 to 20141231."},
      {"a last day before the first", kLastDayLine, "Last day: 20090201",
       "the last day comes before the first day, 20090301: swap them, 20090201 as the first day "
       "and 20090301 as the last, or write a last day from 20090301 on."},
      {"a day the calendar lacks, in another form", kFirstDayLine, "First day: 2009-02-29",
       "a day is written YYYYMMDD, and 20090229 is no day of the calendar: the days around it "
       "are 20090228 and 20090301."},
      {"a no-break space inside a day", kFirstDayLine,
       "First day: 2009\xc2\xa0"
       "0301",
       "\"2009\xc2\xa0"
       "0301\" holds the no-break space \"\xc2\xa0\" (U+00A0), which shows as a "
       "blank but is no space; a day is written YYYYMMDD: write 20090301."},
      {"a zero-width space inside a day", kFirstDayLine,
       "First day: 20090\xe2\x80\x8b"
       "301",
       "\"20090\xe2\x80\x8b"
       "301\" holds the zero-width space \"\xe2\x80\x8b\" (U+200B), which "
       "does not show; a day is written YYYYMMDD: write 20090301."},
      {"a no-break space after a day", kLastDayLine, "Last day: 20101031\xc2\xa0",
       "\"20101031\xc2\xa0\" holds the no-break space \"\xc2\xa0\" (U+00A0), which shows as a "
       "blank but is no space; a day is written YYYYMMDD: write 20101031."},
      {"full-width digits", kFirstDayLine,
       "First day: \xef\xbc\x92\xef\xbc\x90\xef\xbc\x90\xef\xbc\x99\xef\xbc\x90\xef\xbc\x93"
       "\xef\xbc\x90\xef\xbc\x91",
       "\"\xef\xbc\x92\xef\xbc\x90\xef\xbc\x90\xef\xbc\x99\xef\xbc\x90\xef\xbc\x93\xef\xbc\x90"
       "\xef\xbc\x91\" holds the character \"\xef\xbc\x92\" (U+FF12) and 4 other characters, which "
       "is no "
       "character of ASCII; a day is written YYYYMMDD: write 20090301."},
      {"a delimiter of a no-break space", kDelimiterLine, "Delimiter: (\xc2\xa0)",
       "\"(\xc2\xa0)\" holds the no-break space \"\xc2\xa0\" (U+00A0), which shows as a blank but "
       "is no space; the delimiter is the middle byte of three: write ( ) for a space."},
      {"a word as delimiter", kDelimiterLine, "Delimiter: (tab)",
       "a word does not name a delimiter: write \"(\", a TAB, \")\" for a TAB."},
      {"comma as a word", kDelimiterLine, "Delimiter: comma",
       "a word does not name a delimiter: write (,)."},
      {"a delimiter without a frame", kDelimiterLine, "Delimiter: ;",
       "the delimiter is the middle byte of three: write (;)."},
      {"two delimiters", kDelimiterLine, "Delimiter: (;;)",
       "the delimiter is the middle byte of three: write (;), or \"(\", a TAB, \")\" for a TAB."},
      {"a code without a frame", kMissingCodeLine, "Missing: ?",
       "the code stands between a frame, whose bytes are not part of it: write (?)."},
      {"no code", kMissingCodeLine,
       "Missing:", "the code stands between a frame: write (?), or () for empty cells."},
      {"a column past 333", kColumnLine, "Columns: 1-4, 400",
       "column 400 lies outside the 333 cells a data line can have: write columns from 1 to "
       "333."},
      {"a column 0", kColumnLine, "Columns: 0-4",
       "column 0 lies outside the 333 cells a data line can have: write columns from 1 to 333."},
      {"a range of three", kColumnLine, "Columns: 1-2-3",
       "\"1-2-3\" is no column and no range: a range is two numbers with a hyphen between, as "
       "1-4."},
      {"10001 columns", kColumnLine,
       "Columns: 1-333, 1-333, 1-333, 1-333, 1-333, 1-333, 1-333, "
       "1-333, 1-333, 1-333, 1-333, 1-333, 1-333, 1-333, 1-333, 1-333, 1-333, 1-333, 1-333, 1-333, "
       "1-333, 1-333, 1-333, 1-333, 1-333, 1-333, 1-333, 1-333, 1-333, 1-333, 1-11",
       "the list gives 10001 columns, more than the 10000 a run takes: write a shorter list."},
      {"a name alone", kColumnLine, "Columns: Time",
       "Time is column 2 of Morvela_2009_data.xls: write 2."},
      {"a word", kColumnLine, "Columns: all",
       "\"all\" is no name in the header of Morvela_2009_data.xls. Write the numbers of the "
       "columns, counted from 1 in the header, as 1-4, 6."},
      {"a name of 256 bytes", kOutputNameLine, "Output: " + longName,
       "the name has 256 bytes, more than the 255 a run takes: write a shorter name."},
      {"an empty line", kFirstDayLine, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFiles files;
    files.files["Vantrimoleks.ini"] = ControlFileWith(c.line, c.text);
    ControlReading reading = ReadControlFileThrough(files);
    // Stops the test here when the reader took the value, since front() of an empty list is
    // undefined.
    ASSERT_FALSE(reading.problems.empty());
    std::optional<std::string> cure = CureOf(reading, reading.problems.front(), kHeader);
    if (c.cure.empty()) {
      // The cure is dereferenced only when the expectation fails, and then it holds a value.
      EXPECT_FALSE(cure) << *cure;
      continue;
    }
    // Must stay an ASSERT: the next line reads the value, which an empty optional does not have.
    ASSERT_TRUE(cure);
    EXPECT_EQ(*cure, c.cure);
  }
}

// A day that the reader takes and the calendar lacks: the days around it,
// across the end of a month and of a year, or what in it is no digit.
TEST(CalendarDayCure, NamesTheDaysAroundADayTheCalendarLacks) {
  // For 20091232 the month's last day is day 365 of 2009, and day 366 rolls over to 20100101. For
  // 20100100 the day before the month's first is day 0 of 2010, which becomes 20091231. Month 13
  // has no first day to count from, so 20091301 is told without neighbours. The value with a
  // no-break space has six digits, too few to propose a day.
  const struct {
    const char* day;
    std::string cure;
  } cases[] = {
      {"20090229",
       "a day is written YYYYMMDD, and 20090229 is no day of the calendar: the days "
       "around it are 20090228 and 20090301."},
      {"20080230",
       "a day is written YYYYMMDD, and 20080230 is no day of the calendar: the days "
       "around it are 20080229 and 20080301."},
      {"20090431",
       "a day is written YYYYMMDD, and 20090431 is no day of the calendar: the days "
       "around it are 20090430 and 20090501."},
      {"20091232",
       "a day is written YYYYMMDD, and 20091232 is no day of the calendar: the days "
       "around it are 20091231 and 20100101."},
      {"20100100",
       "a day is written YYYYMMDD, and 20100100 is no day of the calendar: the days "
       "around it are 20091231 and 20100101."},
      {"20091301", "a day is written YYYYMMDD, and 20091301 is no day of the calendar."},
      {"2009\xc2\xa0"
       "01",
       "\"2009\xc2\xa0"
       "01\" holds the no-break space \"\xc2\xa0\" (U+00A0), "
       "which shows as a blank but is no space; a day is written YYYYMMDD with 8 "
       "digits."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    EXPECT_EQ(CalendarDayCure(c.day), c.cure);
  }
}

// The file old.txt already exists, which gives a problem on the output line although the line
// itself is accepted. CureOf writes a cure for that line only when it was not accepted, so the
// result is empty. The empty header does no harm, as it is used for the column line alone.
TEST(CureOf, HasNoneForAnOutputNameThatIsTaken) {
  MemoryFiles files;
  files.files["Vantrimoleks.ini"] = ControlFileWith(kOutputNameLine, "Output: old.txt");
  files.files["old.txt"] = "";
  ControlReading reading = ReadControlFileThrough(files);
  // Exactly one problem shows that the taken name is what the reader reports, and not some other
  // line of the control file.
  ASSERT_EQ(reading.problems.size(), 1u);
  EXPECT_FALSE(CureOf(reading, reading.problems.front(), {}));
}
