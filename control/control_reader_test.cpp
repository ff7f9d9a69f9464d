/*
 * Runs the control file's two entry points, ReadControlFile and ReadControlFileThrough, on files
 * held in memory. The helpers build a file from six control lines that are good by default, and a
 * test swaps in the lines it is about. ReadControlFile is judged by its settings or by the one
 * stop it throws; ReadControlFileThrough goes on after a problem, so its tests compare the whole
 * record of lines, values and problems. Later tests cover what both do with missing, unreadable,
 * held or taken names.
 */
#include "control/control_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/control_stop.h"
#include "tests/caught_failure.h"
#include "tests/memory_files.h"
#include "tests/stop_of.h"
#include "tests/test_support.h"
#include "textio/io_error.h"

namespace {

// The defaults form a valid block, so a test that changes one field knows that any stop comes from
// that field. The order of the fields is the order of the lines in the file, and some cases below
// initialise them by position, so it must not change.
struct ControlLines {
  std::string first = "First day: 20090301";
  std::string last = "Last day: 20101031";
  std::string columns = "Columns: 1-4, 33-20, 34";
  std::string delimiter = "Delimiter: (;)";
  std::string missing = "Missing: (?)";
  std::string output = "Output: out.txt";
};

std::string ControlFile(const ControlLines& l) {
  return CrLfLines({"free text", "=== CONTROL LINES", l.first, l.last, l.columns, l.delimiter,
                    l.missing, l.output, "=== free again"});
}

// Files in memory that hold `bytes` as the control file.
MemoryFiles WithControlFile(const std::string& bytes) {
  MemoryFiles files;
  files.files["Vantrimoleks.ini"] = bytes;
  return files;
}

// The stop message of reading `bytes` as the control file, or "" if none.
std::string StopMessage(const std::string& bytes) {
  MemoryFiles files = WithControlFile(bytes);
  // No stop and a stop with an empty message both come out as "" here.
  return StopOf([&] { ReadControlFile(files); }).value_or("");
}

// The settings of reading `bytes` as the control file.
ExtractionSettings Read(const std::string& bytes) {
  MemoryFiles files = WithControlFile(bytes);
  // The file is there, so the result holds settings; value() would throw on the empty result that
  // stands for a missing control file.
  return ReadControlFile(files).value();
}

// The pointer to member names the one line to replace, which lets a table of cases choose a
// different field in each row.
ControlLines With(std::string ControlLines::*field, std::string line) {
  ControlLines lines;
  lines.*field = std::move(line);
  return lines;
}

}  // namespace

TEST(ControlValue, IsTheTextAfterTheFirstColonOrTheWholeLine) {
  // Only the first colon splits the line: the second one and the blank after the first stay in the
  // value.
  EXPECT_EQ(ControlValue("Label: a:b"), " a:b");
  EXPECT_EQ(ControlValue("20090301"), "20090301");
  EXPECT_EQ(ControlValue("x:"), "");
  // A value is cut to 999 bytes, counted after the colon when there is one and from the start of
  // the line when there is none.
  EXPECT_EQ(ControlValue("x:" + std::string(1200, 'v')), std::string(999, 'v'));
  EXPECT_EQ(ControlValue(std::string(1200, 'v')), std::string(999, 'v'));
}

TEST(ReadControlFile, ReadsTheSixControlLines) {
  ControlLines lines;
  // The labels differ from the example's, and the delimiter line has none at all: a control line
  // is known by its place after the marker, not by its label.
  lines.first = "First day to extract YYYYMMDD: 20090301";
  lines.last = " Any label:20101031  ";
  // Whatever is not a digit, comma or hyphen drops out of the list. "1 2" closes up to 12, and
  // "3x-y.5" becomes 3-5, which gives 3, 4, 5.
  lines.columns = "cols: 1 2, 3x-y.5";
  lines.delimiter = "(\t)";
  lines.missing = "Missing:  (NA) ";
  // Blanks and the TAB at the ends are trimmed, while those inside the name stay.
  lines.output = "Name:  my out file.txt \t";
  ExtractionSettings settings = Read(ControlFile(lines));
  EXPECT_EQ(settings.firstDay, "20090301");
  EXPECT_EQ(settings.lastDay, "20101031");
  EXPECT_EQ(settings.columns, (std::vector<std::int32_t>{12, 3, 4, 5}));
  EXPECT_EQ(settings.delimiter, '\t');
  EXPECT_EQ(settings.missingCode, "NA");
  EXPECT_EQ(settings.outputName, "my out file.txt");
}

TEST(ReadControlFile, TakesDelimiterAndMissingCodeFromTheirFrames) {
  struct Case {
    std::string delimiterLine, missingLine;
    // The middle one of exactly three bytes, whatever the outer two are: "abc" gives 'b'.
    char delimiter;
    // What stands between the first and the last byte of the trimmed value. "()" gives an empty
    // code and "( )" a code of one blank, so the inside is not trimmed.
    std::string missing;
  } cases[] = {
      {"D: [;]", "M: ()", ';', ""},
      {"D: abc", "M: ( )", 'b', " "},
      {"D:(,)", "M:[-999.0]", ',', "-999.0"},
  };
  for (const Case& c : cases) {
    ControlLines lines;
    lines.delimiter = c.delimiterLine;
    lines.missing = c.missingLine;
    ExtractionSettings settings = Read(ControlFile(lines));
    EXPECT_EQ(settings.delimiter, c.delimiter) << c.delimiterLine;
    EXPECT_EQ(settings.missingCode, c.missing) << c.missingLine;
  }
}

// Days must be eight digits from 20040101 to 20141231, and the last day may not lie before the
// first: 20090228 fails against the default 20090301. '/' is tried because it is the byte just
// before '0' in ASCII.
TEST(ReadControlFile, StopsWithTheLineAsReadAtTheFirstBadControlLine) {
  struct Case {
    std::string ControlLines::*field;
    // The lines with a byte 0 need an explicit length, or the string would end at that byte: 7 + 3
    // + 1 + 4 = 15 for the first day. Their literals are split because "\01031" in one piece would
    // be read as the octal escape \010 followed by "31".
    std::string line;
  } cases[] = {
      {&ControlLines::first, "First: 2004010"},
      {&ControlLines::first, "First: 200401011"},
      {&ControlLines::first, "First: 20031231"},
      {&ControlLines::first, "First: 20150101"},
      {&ControlLines::first, "First: 200A0101"},
      {&ControlLines::first, "First: 201/0101"},
      {&ControlLines::first, std::string("First: 201\0"
                                         "1031",
                                         15)},  // a byte 0 in the year
      {&ControlLines::last, std::string("Last: 201\0"
                                        "1031",
                                        14)},
      {&ControlLines::first, "First:"},
      {&ControlLines::last, "Last: 20090228"},
      {&ControlLines::last, "Last: 20150101"},
      {&ControlLines::last, "Last: 2010103"},
      {&ControlLines::last, "Last: 201/1231"},
      {&ControlLines::columns, "Columns: a b c"},
      {&ControlLines::columns, "Columns:"},
      {&ControlLines::delimiter, "Delimiter: ;"},
      {&ControlLines::delimiter, "Delimiter: (;;)"},
      {&ControlLines::missing, "Missing: x"},
      {&ControlLines::missing, "Missing:   "},
      {&ControlLines::output, "Output: \t "},
      {&ControlLines::output, "Output: " + std::string(256, 'n')},
  };
  for (const Case& c : cases) {
    // The expected message is the input itself: the stop carries the whole line, label and blanks
    // included, not the value cut from it.
    EXPECT_EQ(StopMessage(ControlFile(With(c.field, c.line))), c.line) << c.line;
  }
}

TEST(ReadControlFile, ReportsOnlyTheFirstOfSeveralBadLines) {
  ControlLines lines;
  lines.last = "Last: 2009";
  lines.delimiter = "Delimiter: ;";
  lines.output = "";
  // Three lines are bad, and the stop names the earliest. Once the last day is mended, the
  // delimiter's turn comes, still ahead of the empty output line.
  EXPECT_EQ(StopMessage(ControlFile(lines)), "Last: 2009");
  lines.last = "Last: 20101031";
  EXPECT_EQ(StopMessage(ControlFile(lines)), "Delimiter: ;");
}

TEST(ReadControlFile, AcceptsTheBoundaryDaysAndA255ByteName) {
  // Equal first and last days are a valid range of one day. The name of 255 bytes is the longest
  // accepted, as 256 stops the run in the cases above.
  ControlLines lines;
  lines.first = "20040101";
  lines.last = "20040101";
  lines.output = "Output: " + std::string(255, 'n');
  EXPECT_EQ(StopMessage(ControlFile(lines)), "");
  lines.first = "20141231";
  lines.last = "20141231";
  EXPECT_EQ(StopMessage(ControlFile(lines)), "");
}

TEST(ReadControlFile, NeedsAMarkerLineThatIsNotTheLast) {
  const std::string noMarker = "no === line in the ini-file";
  EXPECT_EQ(StopMessage(""), noMarker);
  // Two equals signs are too few, and a blank before three of them takes the marker away from the
  // first byte.
  EXPECT_EQ(StopMessage(CrLfLines({"free", "== almost", " === indented"})), noMarker);
  EXPECT_EQ(StopMessage(CrLfLines({"free", "=== last"})), noMarker);
  // The literal is split because a hex escape takes in every hex digit after it, and the digits of
  // the date would join \x1a.
  EXPECT_EQ(StopMessage("free\r\n===\x1a"
                        "20090301\r\n"),
            noMarker);
  // A line that starts with blanks before "===" is free text, even with a
  // block of control lines after it.
  ExtractionSettings settings =
      Read(CrLfLines({" === indented", "20090301", "20090301", "1", "(;)", "(?)", "wrong.txt",
                      "\t===",         "20090302", "20090302", "1", "(;)", "(?)", "wrong.txt",
                      "===",           "20100301", "20100301", "2", "(;)", "(?)", "right.txt"}));
  // Had either indented line counted as a marker, its own block would have been read, with a day
  // in 2009 and the name wrong.txt.
  EXPECT_EQ(settings.firstDay, "20100301");
  EXPECT_EQ(settings.outputName, "right.txt");
  // Any line end will do, and the last control line needs none.
  EXPECT_EQ(StopMessage("===\n20090301\r20101031\r\n1\n(;)\n(?)\nout.txt"), "");
}

TEST(ReadControlFile, StopsWithAnEmptyMessageWhenTheBlockIsCutShort) {
  // The last day's line lies past the end of the file, so the line as read, which is the message,
  // is empty.
  EXPECT_EQ(StopMessage(CrLfLines({"===", "20090301"})), "");
}

TEST(ReadControlFile, RefusesAnExistingOutputNameBeforeTheColumnList) {
  ControlLines lines;
  // A range with two hyphens is a second problem in the same file, there to show which of the two
  // is reported first.
  lines.columns = "Columns: 1-2-3";
  MemoryFiles files = WithControlFile(ControlFile(lines));
  files.files["out.txt"] = "old";
  EXPECT_EQ(StopOf([&] { ReadControlFile(files); }),
            "this name is used, change name or delete the old file!");
  EXPECT_EQ(files.files["out.txt"], "old");
  EXPECT_EQ(files.OperationsOn("out.txt"), std::vector<std::string>{});  // not even opened
  // With the name free, the same control file gets as far as its column list and stops there.
  files.files.erase("out.txt");
  EXPECT_EQ(StopOf([&] { ReadControlFile(files); }), "illegal subrange in the variable list");
}

TEST(ReadControlFile, LetsADirectoryPassAsOutputName) {
  MemoryFiles files = WithControlFile(ControlFile(ControlLines()));
  // Only a file counts as a taken name in this check, so the reader hands the name on in the
  // settings.
  files.folders.insert("out.txt");
  EXPECT_EQ(ReadControlFile(files).value().outputName, "out.txt");
}

TEST(ReadControlFile, ADirectoryIsNoControlFile) {
  // It is never opened: the example file is to be written in its place,
  // which the directory refuses.
  MemoryFiles files;
  files.folders.insert("Vantrimoleks.ini");
  EXPECT_EQ(CaughtFailure([&] { ReadControlFile(files); }).number, kAccessDenied);
  EXPECT_EQ(files.OperationsOn("Vantrimoleks.ini"), std::vector<std::string>{});
}

TEST(ReadControlFile, ReportsAControlFileThatCannotBeRead) {
  MemoryFiles files = WithControlFile(ExampleControlFile());
  files.failRead = 1;
  // The number set here has to reach the caller unchanged, together with the operation and the
  // name of the file.
  files.failNumber = 161;
  IoFailure failure = CaughtFailure([&] { ReadControlFile(files); });
  EXPECT_EQ(failure.number, 161);
  EXPECT_EQ(failure.operation, "reading \"Vantrimoleks.ini\"");
}

TEST(ReadControlFile, WritesTheExampleFileWhenThereIsNone) {
  MemoryFiles files;
  // An empty result, not a stop, tells the caller that there was no control file and that the
  // example has been written.
  EXPECT_EQ(ReadControlFile(files), std::nullopt);
  EXPECT_EQ(files.files["Vantrimoleks.ini"], ExampleControlFile());
}

TEST(ReadControlFileThrough, RecordsEveryLineItsValueAndEveryProblem) {
  const struct {
    const char* what;
    ControlLines lines;
    std::vector<std::string> values;    // of the six lines
    // This covers the check of the line alone. "1-400" passes it and is refused only when the list
    // is worked out, so its line counts as accepted although a problem names it.
    std::vector<bool> accepted;         // of the six lines
    std::vector<std::string> problems;  // their messages, in order
    std::vector<std::int32_t> problemLines;
    std::vector<int> problemIndexes;  // which control lines they are
  } cases[] = {
      {"good lines",
       ControlLines{},
       {"20090301", "20101031", " 1-4, 33-20, 34", "(;)", "(?)", "out.txt"},
       {true, true, true, true, true, true},
       {},
       {},
       {}},
      {"two bad lines and a bad column list",
       ControlLines{"First day: 2009-03-01", "Last day: 20101031", "Columns: 1-400 ",
                    "Delimiter: (tab)", "Missing: (?)", "Output: out.txt"},
       {"2009-03-01", "20101031", " 1-400 ", "(tab)", "(?)", "out.txt"},
       {false, true, true, false, true, true},
       {"First day: 2009-03-01", "Delimiter: (tab)", "illegal subrange in the variable list"},
       {3, 6, 5},
       {kFirstDayLine, kDelimiterLine, kColumnLine}},
      {"a last day held against the earliest day after a bad first day",
       With(&ControlLines::first, "First day: 20201301"),
       {"20201301", "20101031", " 1-4, 33-20, 34", "(;)", "(?)", "out.txt"},
       {false, true, true, true, true, true},
       {"First day: 20201301"},
       {3},
       {kFirstDayLine}},
      {"values trimmed but the column list's",
       ControlLines{"a:\t20090301 ", "b:20090302", "c:\t1, 2\t", "d: [;] ", "e:  x  ",
                    "f:  o u t  "},
       {"20090301", "20090302", "\t1, 2\t", "[;]", "x", "o u t"},
       {true, true, true, true, false, true},
       {"e:  x  "},
       {7},
       {kMissingCodeLine}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFiles files = WithControlFile(ControlFile(c.lines));
    ControlReading reading = ReadControlFileThrough(files);
    EXPECT_TRUE(reading.blockFound);
    // The bytes kept end with the first line, so its line end is not among them.
    EXPECT_EQ(reading.firstBytes, "free text");
    for (std::size_t n = 0; n < kControlLineCount; ++n) {
      EXPECT_EQ(reading.lines[n].number, static_cast<std::int32_t>(n + 3));
      EXPECT_EQ(reading.lines[n].value, c.values[n]) << n;
      EXPECT_EQ(reading.lines[n].accepted, c.accepted[n]) << n;
      EXPECT_FALSE(reading.lines[n].pastTheEnd);
    }
    EXPECT_EQ(reading.lineAfter.number, 9);
    EXPECT_EQ(reading.lineAfter.text, "=== free again");
    std::vector<std::string> messages;
    std::vector<std::int32_t> lines;
    std::vector<int> indexes;
    // Split into one list per field, so that each comparison shows the whole order of the problems
    // at once.
    for (const ControlProblem& problem : reading.problems) {
      messages.push_back(problem.message);
      lines.push_back(problem.line);
      indexes.push_back(problem.index);
    }
    EXPECT_EQ(messages, c.problems);
    EXPECT_EQ(lines, c.problemLines);
    EXPECT_EQ(indexes, c.problemIndexes);
  }
}

TEST(ReadControlFileThrough, KeepsTheFirstBytesAndTellsLinesPastTheEnd) {
  // The first three bytes are the UTF-8 byte order mark. It pushes "===" away from the start of
  // the line, so no marker is found, and the bytes kept show why. They are 16: three for the mark
  // and 13 for "=== a marker ".
  MemoryFiles files = WithControlFile("\xEF\xBB\xBF=== a marker that is longer\r\n20090301\r\n");
  ControlReading reading = ReadControlFileThrough(files);
  EXPECT_EQ(reading.firstBytes, "\xEF\xBB\xBF=== a marker ");
  EXPECT_EQ(reading.firstBytes.size(), kFirstBytesKept);
  EXPECT_FALSE(reading.blockFound);
  files = WithControlFile("=== marker\r\n20090301\r\n");
  reading = ReadControlFileThrough(files);
  ASSERT_TRUE(reading.blockFound);
  EXPECT_FALSE(reading.lines[kFirstDayLine].pastTheEnd);
  EXPECT_TRUE(reading.lines[kLastDayLine].pastTheEnd);
  // A line past the end still gets the number it would have had: marker on 1, first day on 2, last
  // day on 3.
  EXPECT_EQ(reading.lines[kLastDayLine].number, 3);
  // This has to be an ASSERT, because front() on an empty vector is undefined.
  ASSERT_FALSE(reading.problems.empty());
  EXPECT_EQ(reading.problems.front().message, "");
  EXPECT_EQ(reading.problems.front().line, 3);
}

TEST(ReadControlFileThrough, HandsOverTheLinesItPassesOverBeforeTheMarker) {
  const struct {
    const char* what;
    std::string bytes;
    // The marker that opens a block is not handed over. A "===" on the last line opens none, so it
    // is passed over like free text.
    std::vector<std::string> passed;  // "number: line"
  } cases[] = {
      {"a marker on line 3",
       "notes\r\n== two\r\n=== marker\r\n20090301\r\n",
       {"1: notes", "2: == two"}},
      {"a marker on line 1", "=== marker\r\n20090301\r\n", {}},
      {"no marker", "a\r\nb", {"1: a", "2: b"}},
      {"a marker as the last line", "a\r\n===", {"1: a", "2: ==="}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFiles files = WithControlFile(c.bytes);
    std::vector<std::string> passed;
    ReadControlFileThrough(files, [&](std::int32_t number, std::string_view line) {
      // Copied into a string, so the list does not depend on how long the view stays valid.
      passed.push_back(std::to_string(number) + ": " + std::string(line));
    });
    EXPECT_EQ(passed, c.passed);
  }
}

// A taken output name that another program holds stops the run with a
// note more; one that none holds, without it.
TEST(ReadControlFile, NotesATakenOutputNameThatAnotherProgramHolds) {
  for (bool held : {false, true}) {
    SCOPED_TRACE(held ? "held" : "not held");
    MemoryFiles files =
        WithControlFile("===\r\n20090301\r\n20101031\r\n1-4\r\n(;)\r\n(?)\r\nout.txt\r\n");
    files.files["out.txt"] = "old";
    if (held) files.held.insert("out.txt");
    try {
      ReadControlFile(files);
      // Without this, a reader that returned normally would pass the test with nothing checked.
      ADD_FAILURE() << "no stop";
    } catch (const ControlFileStop& stop) {
      EXPECT_EQ(stop.message, "this name is used, change name or delete the old file!");
      EXPECT_EQ(stop.note, held ? std::string(kOutputHeldNote) : "");
    }
  }
}

// The look at a taken output name comes once the control file is closed: an
// output named as the control file is not held by the run's own reading of
// it (on Windows a file open without sharing).
TEST(ReadControlFile, LooksAtATakenOutputNameOnceTheControlFileIsClosed) {
  MemoryFiles files =
      WithControlFile("===\r\n20090301\r\n20101031\r\n1-4\r\n(;)\r\n(?)\r\nVantrimoleks.ini\r\n");
  for (bool through : {false, true}) {
    SCOPED_TRACE(through ? "read through" : "read as a run reads");
    if (through) {
      ControlReading reading = ReadControlFileThrough(files);
      ASSERT_EQ(reading.problems.size(), 1u);
      EXPECT_EQ(reading.problems.front().note, "");
      // Reading through records the taken name as a problem and throws nothing, so the part with
      // the catch below is for the other entry point only.
      continue;
    }
    try {
      ReadControlFile(files);
      ADD_FAILURE() << "no stop";
    } catch (const ControlFileStop& stop) {
      EXPECT_EQ(stop.message, "this name is used, change name or delete the old file!");
      EXPECT_EQ(stop.note, "");
    }
  }
}
