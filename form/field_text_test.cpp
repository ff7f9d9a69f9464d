// What the form writes of a field's text, and what it refuses to write.
#include "form/field_text.h"

#include <gtest/gtest.h>

#include <string>

#include "control/control_reader.h"
#include "platform/windows_names.h"
#include "tests/latin1_codec.h"
#include "tests/memory_files.h"
#include "tests/test_support.h"

namespace {

// The settings a run reads from a control file whose missing code line
// holds `value`.
ExtractionSettings ReadWithMissingValue(const std::string& value) {
  MemoryFiles files;
  // The other lines hold fixed, plain values, so the missing code read back depends on `value`
  // alone.
  files.files["Vantrimoleks.ini"] =
      CrLfLines({"===", "First: 20090301", "Last: 20090301", "Columns: 1", "Delimiter: (;)",
                 "Missing: " + value, "Output: out.txt"});
  return ReadControlFile(files).value();
}

}  // namespace

TEST(FramedCode, KeepsBracketsBlanksAndTheDelimiterOfTheCodeForARun) {
  // A run strips one byte at each end, so brackets in the code survive: ")" is written "())" and
  // comes back as ")". The frame also shields blanks from the reader's trimming, and the empty
  // code becomes "()".
  for (std::string code :
       {"", "?", "NA", " ", "  NA ", "(x)", ")", "((", ";", ":", "-999", "a\tb"}) {
    EXPECT_EQ(FramedCode(code), "(" + code + ")");
    EXPECT_EQ(ReadWithMissingValue(FramedCode(code)).missingCode, code) << code;
  }
}

TEST(ValueBytes, WritesANameAsARunTakesItBackAsTyped) {
  struct Case {
    std::string typed;
    std::string bytes;
  };
  // The byte E4 before "r" is no UTF-8, so the ANSI form cannot be mistaken. The third name would
  // be C3 A4 in the page, which a run would read as one UTF-8 letter, so it is written in UTF-8 as
  // four bytes. In the last, one character beyond the page turns the whole name to UTF-8: the two
  // encodings are not mixed.
  const Case cases[] = {
      {"out.txt", "out.txt"},
      {"M\xC3\xA4rz.txt", "M\xE4rz.txt"},                // in the code page: ANSI
      {"\xC3\x83\xC2\xA4.txt", "\xC3\x83\xC2\xA4.txt"},  // its ANSI bytes read as UTF-8
      {"\xE6\x97\xA5\xE6\x9C\xAC.txt", "\xE6\x97\xA5\xE6\x9C\xAC.txt"},  // beyond the page
      {"\xC3\xA4\xE2\x82\xAC", "\xC3\xA4\xE2\x82\xAC"},                  // one character beyond it
  };
  for (const Case& c : cases) {
    std::string bytes = ValueBytes(c.typed, kLatin1);
    EXPECT_EQ(bytes, c.bytes) << c.typed;
    // As the Windows side of the run takes a name (wide_names_win32.h).
    std::string taken = platform::names::IsUtf8Name(bytes) ? bytes : Utf8OfLatin1(bytes);
    EXPECT_EQ(taken, c.typed);
    EXPECT_EQ(TextOfBytes(bytes, kLatin1), c.typed);
  }
#ifndef _WIN32
  // Without a code page (POSIX), every name is written in UTF-8.
  EXPECT_EQ(ValueBytes("M\xC3\xA4rz.txt", kSystemAnsi), "M\xC3\xA4rz.txt");
#endif
  // This codec finds no text in any bytes, and E4 before "r" is no UTF-8, so neither reading is
  // left.
  EXPECT_EQ(TextOfBytes("M\xE4rz",
                        AnsiCodec{Latin1OfUtf8, [](std::string_view) { return std::string(); }}),
            std::nullopt);
  // FF cannot occur in UTF-8, so the whole string falls back to escapes, the tab included.
  EXPECT_EQ(ShownBytes(std::string("a\tb\xFF", 4),
                       AnsiCodec{Latin1OfUtf8, [](std::string_view) { return std::string(); }}),
            "a\\x09b\\xFF");
}

TEST(OutputNameRefusal, RefusesWhatWindowsOrTheReaderWouldChange) {
  struct Case {
    std::string name;
    bool refused;
  };
  // \x01 and b stand in separate literals because a hex escape takes every hex digit after it:
  // joined, they would be the one byte 1B. A colon passes after a single drive letter; a second
  // one, or one after two letters, is refused.
  const Case cases[] = {
      {"out.txt", false},
      {"C:\\x\\out.txt", false},
      {"res/out.txt", false},
      {"..\\out.txt", false},
      {"M\xC3\xA4rz.txt", false},
      {std::string(255, 'n'), false},
      {"", true},
      {" out.txt", true},
      {"out.txt ", true},
      {"out.txt\t", true},
      {"a?b", true},
      {"a*b", true},
      {"a<b", true},
      {"a>b", true},
      {"a|b", true},
      {"a\"b", true},
      {"a\x01"
       "b",
       true},
      {"ab:y.txt", true},
      {"C:x:y", true},
      {std::string(256, 'n'), true},
  };
  for (const Case& c : cases) EXPECT_EQ(!OutputNameRefusal(c.name).empty(), c.refused) << c.name;
  EXPECT_EQ(OutputNameRefusal(std::string(256, 'n')),
            "it is 256 bytes as written, and a run reads 255 at most.");
}

TEST(ValueRefusals, KeepEveryValueOnItsLineAndWithinWhatARunReads) {
  // The frame counts towards the limit: 996 bytes of code and two brackets make 998, the length at
  // which plain column text is still accepted below.
  EXPECT_EQ(MissingCodeRefusal(std::string(996, 'c')), "");
  EXPECT_NE(MissingCodeRefusal(std::string(997, 'c')), "");
  for (std::string bad : {"a\rb", "a\nb", "\x1a"}) {
    EXPECT_NE(MissingCodeRefusal(bad), "") << bad;
    EXPECT_NE(ColumnTextRefusal(bad), "") << bad;
  }
  EXPECT_EQ(ColumnTextRefusal(std::string(998, '1')), "");
  EXPECT_NE(ColumnTextRefusal(std::string(999, '1')), "");
  EXPECT_EQ(DelimiterRefusal(";"), "");
  EXPECT_EQ(DelimiterRefusal("\xE4"), "");
  // The delimiter is judged in bytes, not characters: E4 alone passes above, while the same letter
  // in UTF-8 is two bytes and is refused.
  for (std::string bad : {std::string(), std::string("ab"), std::string("\n"), std::string(1, '\0'),
                          std::string("\xC3\xA4")}) {
    EXPECT_NE(DelimiterRefusal(bad), "") << bad;
  }
  EXPECT_EQ(DayRefusal(2004, 1, 1), "");
  EXPECT_EQ(DayRefusal(2012, 2, 29), "");
  EXPECT_NE(DayRefusal(2003, 12, 31), "");
  EXPECT_NE(DayRefusal(2015, 1, 1), "");
  EXPECT_NE(DayRefusal(2009, 2, 29), "");
}
