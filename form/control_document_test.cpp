// The control file's text as the form edits it: every byte but the values
// written stays, and a file a run cannot read is mended in as few bytes as
// that takes.
#include "form/control_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/served_files.h"
#include "tests/test_support.h"

namespace {

const std::string kMarker =
    "=============================== CONTROL LINES ===============================";
// Each label is 30 bytes long, blanks included, so with CR LF it takes 32; the offsets 32 and 64
// further down count on that.
const std::string kLabels[] = {"First day to extract YYYYMMDD:", " Last day to extract YYYYMMDD:",
                               "   List of columns to extract:", "Delimiter in the output table:",
                               "  Missing entry in the output:", "      Name of the output file:"};

// The six lines of a block, each "label: value" with the line end `end`.
std::string Block(const std::string& end) {
  return "First: 20090301" + end + "Last: 20101031" + end + "Columns: 1-4" + end +
         "Delimiter: (;)" + end + "Missing: (?)" + end + "Output: out.txt" + end;
}

// Follows each byte with a zero byte, which is little-endian UTF-16 for ASCII text only.
std::string Utf16Le(const std::string& ascii, bool mark) {
  std::string bytes = mark ? "\xFF\xFE" : "";
  for (char c : ascii) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

// `text` with its first `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // `from` must occur in `text`; otherwise find gives npos and replace throws.
  return text.replace(text.find(from), from.size(), to);
}

// The other lines stay without a value, which means that they are kept, unlike an empty value.
ControlValues Only(int index, const std::string& value) {
  ControlValues values;
  values[static_cast<std::size_t>(index)].emplace(value);
  return values;
}

}  // namespace

// Files that need no mending come back byte for byte: with LF, CR and CR LF ends, text after a
// byte 26, 1500 blanks before a value, lines without colons, and a mark that stands before
// ordinary text.
TEST(ControlDocument, GivesBackTheSameBytesWhenNothingChanges) {
  const std::vector<std::string> files = {
      ExampleControlFileBytes(),
      "notes\n===\n" + Block("\n") + "after",
      "notes\r===\r" + Block("\r"),
      "===\r\n" + Block("\r\n") + "\x1a" + "after the end\r\n",
      "x\r\n===\r\n" + Replaced(Block("\r\n"), " 20090301", std::string(1500, ' ') + "20090301"),
      "===\r\n20090301\r\n20101031\r\n1-4\r\n(;)\r\n(?)\r\nout.txt",
      "\xEF\xBB\xBF"
      "notes\r\n===\r\n" +
          Block("\r\n"),  // the mark hides nothing
  };
  for (const std::string& file : files) {
    ControlDocument document(file);
    EXPECT_FALSE(document.mendings().Any()) << file;
    EXPECT_EQ(document.WithValues({}), file);
  }
}

TEST(ControlDocument, EachEditChangesOnlyItsLinesValue) {
  const std::string example = ExampleControlFileBytes();
  const std::string values[] = {"20090302", "20101030", "5", "(,)", "()", "C:\\x\\out.txt"};
  // A new document for each line, so that each edit starts from the untouched example.
  for (int index = 0; index < kControlLineCount; ++index) {
    ControlDocument document(example);
    std::string expected = example;
    const ControlLinePlace& line = document.Line(index);
    // The expected bytes use the document's own offsets, so the label check below is what would
    // show a wrong place.
    expected.replace(line.valueBegin, line.end - line.valueBegin, " " + values[index]);
    EXPECT_EQ(document.WithValues(Only(index, values[index])), expected) << index;
    EXPECT_EQ(example.substr(line.begin, line.valueBegin - line.begin), kLabels[index]);
  }
}

TEST(ControlDocument, KeepsTheBlanksBeforeAValueAndTheLineEnds) {
  std::string file = "===\n" + Block("\n");
  // Puts three blanks in front of the day beside the one already there; all four must survive the
  // edit.
  file.replace(file.find("20090301"), 0, "   ");
  ControlDocument document(file);
  std::string written = document.WithValues(Only(kFirstDayLine, "20090302"));
  EXPECT_EQ(written, "===\n" + Replaced(Block("\n"), "20090301", "   20090302"));
  // A value that would pass what a run reads with those blanks gets one.
  std::string longValue(998, '1');
  // The 4 blanks and 998 digits would make 1002 bytes, so the value goes back to one blank and 999
  // bytes, which is the one blank of the plain block.
  EXPECT_EQ(document.WithValues(Only(kFirstDayLine, longValue)),
            "===\n" + Replaced(Block("\n"), "20090301", longValue));
}

TEST(ControlDocument, WritesTheExampleLabelBeforeAValueOfALineWithoutAColon) {
  std::string file = "===\r\n20090301\r\nLast: 20101031\r\n";
  ControlDocument document(file);
  const std::string expected = "===\r\n" + kLabels[0] + " 20090302\r\nLast: 20101031\r\n";
  // Only the start is compared: the file holds two of the six control lines, so the other four are
  // added behind it.
  EXPECT_EQ(document.WithValues(Only(kFirstDayLine, "20090302")).substr(0, expected.size()),
            expected);
}

TEST(ControlDocument, ReplacesAWholeLongValueOnlyWhenItIsEdited) {
  const std::string longer = "20090301" + std::string(2000, 'x');
  std::string file = "===\r\n" + Replaced(Block("\r\n"), "20090301", longer);
  ControlDocument document(file);
  // The blank after the colon, 8 digits and 2000 letters make 2009 bytes, counted past what a run
  // reads.
  EXPECT_EQ(document.WholeValue(kFirstDayLine).size(), 2009u);
  // An edit of another line leaves the long value whole; the next check edits the line itself and
  // no byte of the old value may remain.
  EXPECT_EQ(document.WithValues(Only(kLastDayLine, "20101030")),
            Replaced(file, "20101031", "20101030"));
  EXPECT_EQ(document.WithValues(Only(kFirstDayLine, "20090302")),
            "===\r\n" + Replaced(Block("\r\n"), "20090301", "20090302"));
}

// One file, the values to write, and the bytes and mendings expected; the numbers at the end of
// each case follow the order of the fields of Mendings.
struct MendCase {
  const char* name;
  std::string file;
  ControlValues values;
  std::string written;
  Mendings mendings;
};

TEST(ControlDocument, MendsWhatARunCannotRead) {
  // The six labels without values, as they are added: no blank follows the colon.
  const std::string added = kLabels[0] + "\r\n" + kLabels[1] + "\r\n" + kLabels[2] + "\r\n" +
                            kLabels[3] + "\r\n" + kLabels[4] + "\r\n" + kLabels[5] + "\r\n";
  // The last line has no line end, so the expected text has one before the first added label, and
  // LF throughout as after the marker.
  std::string threeLf = "===\nFirst: 20090301\nLast: 20101031\nColumns: 1-4";
  const MendCase cases[] = {
      {"the marker as the last line",
       "notes\r\n===\r\n",
       {},
       "notes\r\n===\r\n" + added,
       {false, false, false, 6}},
      {"no marker",
       "notes",
       Only(kFirstDayLine, "20090302"),
       "notes\r\n" + kMarker + "\r\n" + kLabels[0] + " 20090302\r\n" + added.substr(32),
       {false, false, true, 6}},
      {"three lines, LF",
       threeLf,
       Only(kOutputNameLine, "out.txt"),
       threeLf + "\n" + kLabels[3] + "\n" + kLabels[4] + "\n" + kLabels[5] + " out.txt\n",
       {false, false, false, 3}},
      {"lines before a byte 26",
       "===\r\n" + Block("\r\n").substr(0, 33) + "\x1a" + "more",
       {},
       "===\r\n" + Block("\r\n").substr(0, 33) + added.substr(64) + "\x1a" + "more",
       {false, false, false, 4}},
      {"a mark before the === of line 1",
       "\xEF\xBB\xBF===\r\n" + Block("\r\n"),
       {},
       "===\r\n" + Block("\r\n"),
       {false, true, false, 0}},
      {"UTF-16 with its mark",
       Utf16Le("===\r\n" + Block("\r\n"), true),
       {},
       "===\r\n" + Block("\r\n"),
       {true, false, false, 0}},
      {"UTF-16 without a mark",
       Utf16Le("===\r\n" + Block("\r\n"), false),
       Only(kColumnLine, "5"),
       "===\r\n" + Replaced(Block("\r\n"), "1-4", "5"),
       {true, false, false, 0}},
  };
  // The mendings are compared field by field, and the name of the case tells which one failed.
  for (const MendCase& c : cases) {
    ControlDocument document(c.file);
    EXPECT_EQ(document.WithValues(c.values), c.written) << c.name;
    const Mendings& m = document.mendings();
    EXPECT_EQ(m.fromUtf16, c.mendings.fromUtf16) << c.name;
    EXPECT_EQ(m.byteOrderMark, c.mendings.byteOrderMark) << c.name;
    EXPECT_EQ(m.markerAdded, c.mendings.markerAdded) << c.name;
    EXPECT_EQ(m.linesAdded, c.mendings.linesAdded) << c.name;
    // What is written needs no more mending.
    EXPECT_FALSE(ControlDocument(c.written).mendings().Any()) << c.name;
  }
}

TEST(Utf8OfUtf16, TakesBothOrdersAndPairsAndMarksALoneSurrogate) {
  // E4 takes two bytes. The pair D83D DE00 is the code point 1F600 and takes four: F0 9F 98 80.
  EXPECT_EQ(Utf8OfUtf16(std::string("\xFE\xFF\x00\xE4\xD8\x3D\xDE\x00", 8)),
            "\xC3\xA4\xF0\x9F\x98\x80");
  // D83D is followed by "a" and not by a low surrogate, so it becomes EF BF BD and the "a" is
  // kept. The seventh byte, "b", is half a unit and is dropped.
  EXPECT_EQ(Utf8OfUtf16(std::string("\xFF\xFE\x3D\xD8"
                                    "a\x00"
                                    "b",
                                    7)),
            "\xEF\xBF\xBD"
            "a");
}
