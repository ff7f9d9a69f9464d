/*
 * Runs InOneEncoding over a table of console texts that mix ANSI and UTF-8 parts and compares the
 * result byte for byte. The converter is passed in as a function, so the expected bytes depend on
 * no code page of the system that runs the test.
 */
#include "platform/line_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Stands in for the ANSI code page: Latin-1 (code page 1252 without its
// 0x80 to 0x9F), each byte the character of its value.
std::string Latin1ToUtf8(std::string_view ansi) {
  std::string utf8;
  for (char byte : ansi) {
    // Where char is signed, 0xFC would be negative and pass for ASCII in the comparison below; the
    // cast keeps it at 252.
    unsigned char value = static_cast<unsigned char>(byte);
    if (value < 0x80) {
      utf8 += byte;
    } else {
      // Two bytes hold any value up to 0xFF: 0xFC gives 0xC0 | 3 = 0xC3 and 0x80 | 0x3C = 0xBC.
      utf8 += static_cast<char>(0xC0 | (value >> 6));
      utf8 += static_cast<char>(0x80 | (value & 0x3F));
    }
  }
  return utf8;
}

}  // namespace

TEST(InOneEncoding, TurnsEachAnsiPartIntoUtf8WhereAnotherPartIsUtf8) {
  const std::string ansiName = "M\xfcller:x.txt";      // Müller:x.txt saved as ANSI
  const std::string utf8Name = "M\xc3\xbcller:x.txt";  // the same saved as UTF-8
  const std::string utf8Folder = "C:\\Messungen\\\xd0\x94\xd0\xb0\xd0\xbd\xd0\xbd\xd1\x8b\xd0\xb5";
  // The literal is cut after \xdf because a hex escape takes every hex digit that follows: "\xdfe"
  // would be one escape, too large for a char.
  const std::string ansiFolder =
      "C:\\Gr\xf6\xdf"
      "e";  // C:\Größe in ANSI
  const std::string utf8FolderOfIt =
      "C:\\Gr\xc3\xb6\xc3\x9f"
      "e";
  // In the last row the quoted C3 A9 turns the conversion on. The part before it, FC C3 A9 and a
  // blank, is not valid UTF-8 as a whole, so its C3 and A9 are converted one by one to C3 83 and
  // C2 A9.
  struct Case {
    const char* what;
    std::string text, shown;
  } cases[] = {
      {"empty", "", ""},
      {"ASCII", "creating \"out.txt\" in \"C:\\data\"", "creating \"out.txt\" in \"C:\\data\""},
      {"ANSI alone stays ANSI", "creating \"" + ansiName + "\" in \"C:\\data\"",
       "creating \"" + ansiName + "\" in \"C:\\data\""},
      {"ANSI parts only stay ANSI", "creating \"" + ansiName + "\" in \"" + ansiFolder + "\"",
       "creating \"" + ansiName + "\" in \"" + ansiFolder + "\""},
      {"an ANSI name in a UTF-8 folder", "creating \"" + ansiName + "\" in \"" + utf8Folder + "\"",
       "creating \"" + utf8Name + "\" in \"" + utf8Folder + "\""},
      {"a UTF-8 name in an ANSI folder", "creating \"" + utf8Name + "\" in \"" + ansiFolder + "\"",
       "creating \"" + utf8Name + "\" in \"" + utf8FolderOfIt + "\""},
      {"UTF-8 parts only stay", "creating \"" + utf8Name + "\" in \"" + utf8Folder + "\"",
       "creating \"" + utf8Name + "\" in \"" + utf8Folder + "\""},
      {"a full path too, which the system gives in one encoding",
       "writing \"" + ansiName + "\" in \"" + utf8Folder + "\", full path \"\\\\?\\" + utf8Folder +
           "\\" + utf8Name + "\" (300 characters)",
       "writing \"" + utf8Name + "\" in \"" + utf8Folder + "\", full path \"\\\\?\\" + utf8Folder +
           "\\" + utf8Name + "\" (300 characters)"},
      {"line ends part lines", "a\xfc\r\nb\xc3\xbc\r\n", "a\xc3\xbc\r\nb\xc3\xbc\r\n"},
      {"a text that ends in a quote", "\"\xfc\"\"\xc3\xa9\"", "\"\xc3\xbc\"\"\xc3\xa9\""},
      // A part is judged whole: unquoted parts of two encodings read as ANSI.
      {"one part of both", "\xfc\xc3\xa9 \"\xc3\xa9\"", "\xc3\xbc\xc3\x83\xc2\xa9 \"\xc3\xa9\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::InOneEncoding(c.text, Latin1ToUtf8), c.shown) << c.what;
  }
}
