/*
 * Checks the functions of shown_text.h, and IsWideCharacter, by tables of inputs and expected
 * results. Most inputs pass through Outside() first, as a name from a file would, and are then
 * read with one of three small code pages defined here, so no result hangs on the system's own
 * page. Each case's `what` is printed when it fails. Some literals are split in two because a \x
 * escape takes in every hex digit that follows: "\xB0" "C" must not become one escape.
 */
#include "textio/shown_text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "textio/character_width.h"

namespace {

// Stand-ins for the system's code pages, so that every case runs on every
// system: a page of one byte a character like 1252, whose byte 0x81 is a
// control character, as Windows converts it; a page of two bytes like 932,
// with a few of its characters; and none, as POSIX has.
bool NoLeadByte(unsigned char) { return false; }

// Needs at least one byte, which Units gives. Bytes 0x80 and 0x96 stand for characters beyond
// Latin-1, and each other byte is its own code point, so 0x81 reaches the test for control
// characters and is escaped.
std::optional<std::uint32_t> Latin(std::string_view character) {
  auto byte = static_cast<unsigned char>(character[0]);
  if (character.size() != 1) return std::nullopt;
  if (byte == 0x80) return 0x20AC;
  if (byte == 0x96) return 0x2013;
  return byte;  // 0x81 gives U+0081, a control character
}

// Bytes 0xA0 to 0xDF lie between the two ranges and are read alone: 0xB1 is in the map below,
// while 0xA0 is not and shows how a single unknown byte is escaped.
bool JapaneseLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The key is the whole one or two bytes, so a lead byte alone, such as 0x8B, is not found even
// though pairs that begin with it are. ASCII is missing from the map, as AnsiUnit does not ask the
// page for it.
std::optional<std::uint32_t> Japanese(std::string_view character) {
  static const std::map<std::string, std::uint32_t> kKnown = {
      {"\x81\x8B", 0x00B0},  // the degree sign of two bytes
      {"\x8B\x43", 0x6C17},  // 気
      {"\x89\xB7", 0x6E29},  // 温
      {"\x82\xA0", 0x3042},  // あ
      {"\x83\x7C", 0x30DD},  // ポ, whose second byte is that of '|'
      {"\xB1", 0xFF71},      // the half-width ｱ
  };
  auto known = kKnown.find(std::string(character));
  if (known != kKnown.end()) return known->second;
  return std::nullopt;
}

// Makes every byte from 0x80 on in an ANSI part an escape, while UTF-8 parts, which never ask the
// page, are unaffected.
std::optional<std::uint32_t> NoCharacter(std::string_view) { return std::nullopt; }

// The case tables hold references to these pages, which therefore live at namespace scope.
const platform::CodePage kLatin{1252, NoLeadByte, Latin};
const platform::CodePage kJapanese{932, JapaneseLeadByte, Japanese};
const platform::CodePage kNone{0, NoLeadByte, NoCharacter};

const std::string kDegreeAnsi = "\xB0";       // ° in 1252
const std::string kDegreeUtf8 = "\xC2\xB0";   // ° in UTF-8
const std::string kAirUtf8 = "\xE6\xB0\x97";  // 気 in UTF-8
// U+2588, which is not wide: it takes one column, but it lies beyond ASCII and so turns a whole
// line into UTF-8.
const std::string kFullBlock = "\xE2\x96\x88";

}  // namespace

// The strings with a NUL are built with their length, as the literal alone would end there. In the
// results, a doubled backslash begins an escape written as text, while \x0E and \x0F are the real
// mark bytes.
TEST(Outside, MarksWhatIsNoUtf8AndWritesControlBytesAsEscapes) {
  struct Case {
    const char* what;
    std::string bytes, marked;
  } cases[] = {
      {"ASCII", "T_air 2m", "T_air 2m"},
      {"UTF-8", "Snow " + kDegreeUtf8 + "C", "Snow " + kDegreeUtf8 + "C"},
      {"ANSI, marked from its first byte beyond ASCII", "Snow " + kDegreeAnsi + "C",
       "Snow \x0E" + kDegreeAnsi + "C\x0F"},
      {"control bytes, also NUL and DEL", std::string("a\0b\x1B[31m\x7F", 9),
       "a\\x00b\\x1B[31m\\x7F"},
      {"a TAB stays", "a\tb", "a\tb"},
      {"a control byte ends an ANSI part", "\xB0\x01\xB2", "\x0E\xB0\x0F\\x01\x0E\xB2\x0F"},
      {"CR and LF", "a\r\nb", "a\\x0D\\x0Ab"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Outside(c.bytes), c.marked) << c.what;
}

// The least obvious case is 0xC3 0xA9 0x81. The last byte makes the value ANSI, but once it is
// escaped, the first two would read as one UTF-8 character. ShownText therefore starts again in
// UTF-8 and gives U+00C3 and U+00A9, the two characters of the Latin page, as 0xC3 0x83 0xC2 0xA9.
TEST(ShownText, GivesEachLineInOneEncodingWithEscapes) {
  const std::string ansiName = Outside("Snow " + kDegreeAnsi + "C");
  const std::string blocks = kFullBlock + kFullBlock;
  struct Case {
    const char* what;
    std::string text;
    const platform::CodePage& page;
    std::string shown;
  } cases[] = {
      {"an ANSI name with ASCII stays ANSI", "    3 " + ansiName + "  ##", kLatin,
       "    3 Snow " + kDegreeAnsi + "C  ##"},
      {"an ANSI name beside the map's blocks becomes UTF-8", "    3 " + ansiName + "  " + blocks,
       kLatin, "    3 Snow " + kDegreeUtf8 + "C  " + blocks},
      {"an ANSI name beside a UTF-8 name", Outside("\xE4") + " " + Outside("\xC3\xA4"), kLatin,
       "\xC3\xA4 \xC3\xA4"},
      {"a UTF-8 name stays", "\"" + Outside("M\xC3\xA4rz") + "\"", kLatin, "\"M\xC3\xA4rz\""},
      {"ANSI that would read as UTF-8 is given in UTF-8", Outside("\xC3\xA9\x81"), kLatin,
       "\xC3\x83\xC2\xA9\\x81"},
      {"a byte that is a control character in the page", Outside("a\x81z"), kLatin, "a\\x81z"},
      {"Japanese in the ANSI page stays",
       Outside("\x8B\x43\x89\xB7 \x81\x8B"
               "C"),
       kJapanese,
       "\x8B\x43\x89\xB7 \x81\x8B"
       "C"},
      {"Japanese in the ANSI page beside blocks", Outside("\x8B\x43") + blocks, kJapanese,
       kAirUtf8 + blocks},
      {"a lead byte without its second byte", Outside("\x8B\x43\x8B"), kJapanese, "\x8B\x43\\x8B"},
      {"a lead byte before a byte that is no second", Outside("\x8B\x20\x8B\x43"), kJapanese,
       "\\x8B \x8B\x43"},
      {"a second byte like '|' is no character of its own", Outside("\x83\x7C.txt"), kJapanese,
       "\x83\x7C.txt"},
      {"a byte the page has no character for", Outside("\xA0x"), kJapanese, "\\xA0x"},
      {"no code page: each byte beyond ASCII of an ANSI part",
       Outside("Snow \xB0"
               "C"),
       kNone, "Snow \\xB0C"},
      {"no code page: UTF-8 stays", Outside("Snow " + kDegreeUtf8 + "C"), kNone,
       "Snow " + kDegreeUtf8 + "C"},
      {"bytes that are no UTF-8 outside a mark", "a\xFF\xC3z", kLatin, "a\\xFF\\xC3z"},
      {"control bytes outside a mark", std::string("a\x1B\x7F\x00z", 5), kLatin,
       "a\\x1B\\x7F\\x00z"},
      {"a C1 control character of UTF-8",
       "a\xC2\x9B"
       "b",
       kLatin, "a\\xC2\\x9Bb"},
      {"CR LF ends lines; a lone CR or LF is escaped", "a\r\nb\rc\nd\r\n", kLatin,
       "a\r\nb\\x0Dc\\x0Ad\r\n"},
      {"a mark never shows", "\x0E\x0F", kLatin, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownText(c.text, c.page), c.shown) << c.what;
}

// A window takes every line in UTF-8: the ANSI parts by their characters,
// the escapes as ShownText writes them.
TEST(ShownInUtf8, GivesEveryPartInUtf8WithTheEscapesOfTheConsole) {
  struct Case {
    const char* what;
    std::string text;
    const platform::CodePage& page;
    std::string shown;
  } cases[] = {
      {"an ANSI name with ASCII", "    3 " + Outside("Snow " + kDegreeAnsi + "C"), kLatin,
       "    3 Snow " + kDegreeUtf8 + "C"},
      {"Japanese in the ANSI page", Outside("\x8B\x43 \x81\x8B"), kJapanese,
       kAirUtf8 + " " + kDegreeUtf8},
      {"UTF-8 stays", "\"" + Outside("M\xC3\xA4rz") + "\" " + kFullBlock, kLatin,
       "\"M\xC3\xA4rz\" " + kFullBlock},
      {"control bytes of a value, escaped by Outside", Outside(std::string("a\x01\xB0", 3)), kLatin,
       "a\\x01" + kDegreeUtf8},
      {"a control character of the page", Outside("a\x81z"), kLatin, "a\\x81z"},
      {"no code page", Outside("Snow \xB0"), kNone, "Snow \\xB0"},
      {"bytes that are no UTF-8 outside a mark", "a\xFF\x0Ez\x0F", kLatin, "a\\xFFz"},
  };
  // The degree sign comes out as the same two bytes from 0xB0 of the Latin page and from 0x81 0x8B
  // of the Japanese one, since both pages give U+00B0.
  for (const Case& c : cases) EXPECT_EQ(ShownInUtf8(c.text, c.page), c.shown) << c.what;
}

// One ANSI text gives two widths: with the Latin page its degree sign takes one column, 5 + 1 + 1
// = 7, and without a page it becomes an escape, 5 + 4 + 1 = 10. The Japanese text adds up to 2 + 2
// + 1 + 2 + 1 = 8.
TEST(ConsoleColumns, CountsWhatTheConsoleShows) {
  struct Case {
    const char* what;
    std::string text;
    const platform::CodePage& page;
    std::size_t columns;
  } cases[] = {
      {"ASCII", "Snow C", kLatin, 6},
      {"an ANSI degree sign",
       Outside("Snow \xB0"
               "C"),
       kLatin, 7},
      {"a UTF-8 degree sign", Outside("Snow " + kDegreeUtf8 + "C"), kLatin, 7},
      {"the same where no page holds it",
       Outside("Snow \xB0"
               "C"),
       kNone, 10},
      {"two bytes of the Japanese page",
       Outside("\x8B\x43\x89\xB7 \x81\x8B"
               "C"),
       kJapanese, 8},
      {"a half-width character of one byte", Outside("\xB1"), kJapanese, 1},
      {"wide characters of UTF-8",
       kAirUtf8 + "\xE3\x81\x82"
                  "a",
       kLatin, 5},
      {"the map's blocks", kFullBlock + kFullBlock, kLatin, 2},
      {"an escape", Outside("a\x01"), kLatin, 5},
      {"a byte escaped when shown", "a\xFF", kLatin, 5},
      {"marks", "\x0E\x0F", kLatin, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ConsoleColumns(c.text, c.page), c.columns) << c.what;
}

// The Japanese case takes 1 + 2 columns and stops, as the next character would make 5 of the 4
// allowed; the cut ends inside the part and gets an end mark. Without a page, "ab" is followed by
// four columns of escape, 6 against 5, so the cut falls before the start mark and the result holds
// no marks at all.
TEST(CutToColumns, CutsBeforeACharacterThatWouldNotFit) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t columns;
    const platform::CodePage& page;
    std::string cut;
  } cases[] = {
      {"ASCII", "abcdef", 4, kLatin, "abcd"},
      {"all of it fits", "abc", 4, kLatin, "abc"},
      {"within a UTF-8 character of two bytes", "ab" + kDegreeUtf8 + "c", 3, kLatin,
       "ab" + kDegreeUtf8},
      {"before a UTF-8 character of two bytes", "abc" + kDegreeUtf8, 3, kLatin, "abc"},
      {"a wide UTF-8 character that needs two columns", "a" + kAirUtf8 + kAirUtf8, 4, kLatin,
       "a" + kAirUtf8},
      {"within a character of two bytes of the page", Outside("a\x8B\x43\x89\xB7"), 4, kJapanese,
       "a\x0E\x8B\x43\x0F"},
      {"an ANSI part cut keeps its marks",
       Outside("Snow \xB0"
               "C and more"),
       6, kLatin, "Snow \x0E\xB0\x0F"},
      {"never within an escape", Outside("ab\x01"), 5, kLatin, "ab"},
      {"never within a byte escaped when shown", "ab\xFF", 4, kLatin, "ab"},
      {"where no page holds the byte", Outside("ab\xB0"), 5, kNone, "ab"},
      {"none", "abc", 0, kLatin, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CutToColumns(c.text, c.columns, c.page), c.cut) << c.what;
}

// Outside() opens the part only at the first 0xB0, so the marks stand at offsets 3 and 8 of the
// eleven bytes, and the second 'c' of the source text, at 6, lies between them.
TEST(PartOfText, MarksAPartThatBeginsOrEndsInsideAnAnsiPart) {
  const std::string text = "a " + Outside("b\xB0 c\xB0") + " d";  // "a \x0Eb° c°\x0F d"
  EXPECT_EQ(text, "a b\x0E\xB0 c\xB0\x0F d");
  EXPECT_EQ(PartOfText(text, 0, 1), "a");
  EXPECT_EQ(PartOfText(text, 0, 6), "a b\x0E\xB0 \x0F");
  // Begins inside the part, so a start mark is added in front; the end mark at offset 8 is within
  // the piece and no second one follows.
  EXPECT_EQ(PartOfText(text, 6, text.size()),
            "\x0E"
            "c\xB0\x0F d");
  // Both marks lie before the piece and cancel out, so it is copied without any.
  EXPECT_EQ(PartOfText(text, text.size() - 2, text.size()), " d");
}

// Each refusal has its own cause: no character in the page for 0xE4, a control byte, a byte that
// the Latin page turns into a control character, and a lead byte that meets the end mark instead
// of its second byte. The UTF-8 name passes even without a page, because it gets no marks.
TEST(ShownAsTheyAre, TellsBytesThatTheConsoleShowsOtherwise) {
  EXPECT_TRUE(ShownAsTheyAre("20090301", kLatin));
  EXPECT_TRUE(ShownAsTheyAre("M\xC3\xA4rz.txt", kNone));
  EXPECT_TRUE(ShownAsTheyAre("M\xE4rz.txt", kLatin));
  EXPECT_FALSE(ShownAsTheyAre("M\xE4rz.txt", kNone));
  EXPECT_FALSE(
      ShownAsTheyAre("2009\x01"
                     "0301",
                     kLatin));
  EXPECT_FALSE(ShownAsTheyAre("a\x81", kLatin));
  EXPECT_FALSE(ShownAsTheyAre("\x8B", kJapanese));
}

// Many of the values are pairs on either side of an edge, such as 0x115F and 0x1160, or 0xFF60 and
// 0xFF61, so a range that is off by one fails. The number printed on failure is the code point in
// decimal.
TEST(IsWideCharacter, TakesWideAndFullWidthCharactersOnly) {
  struct Case {
    std::uint32_t codePoint;
    bool wide;
  } cases[] = {
      {'a', false},    {0x00B0, false}, {0x2588, false}, {0x10FF, false}, {0x1100, true},
      {0x115F, true},  {0x1160, false}, {0x3000, true},  {0x3042, true},  {0x30DD, true},
      {0x4E00, true},  {0x6C17, true},  {0x9FFF, true},  {0xAC00, true},  {0xD7A3, true},
      {0xD7A4, false}, {0xFF01, true},  {0xFF60, true},  {0xFF61, false}, {0xFF71, false},
      {0xFFE6, true},  {0x1F600, true}, {0x20000, true}, {0x3FFFD, true}, {0x3FFFE, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWideCharacter(c.codePoint), c.wide) << c.codePoint;
}
