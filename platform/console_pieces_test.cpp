/*
 * Checks the three cutting functions around their limits. Most cases are tables of a text and the
 * length its first piece must have, built by placing one character a chosen distance before the
 * limit, so that it ends at it, crosses it or starts after it. One test instead cuts a long text
 * to its end in the way a caller would, and puts the pieces together again.
 */
#include "platform/console_pieces.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::console::CodePagePiece;
using platform::console::Utf8Piece;
using platform::console::WidePiece;

// Written out here and not taken from the header, so that a limit changed there fails these tests.
constexpr std::size_t kBytes = 64 * 1024;  // the limit, as a console takes it
constexpr std::size_t kWide = 8 * 1024;

// `before` ASCII bytes, `character`, then `after` ASCII bytes.
std::string Around(std::size_t before, const std::string& character, std::size_t after) {
  // The character's first byte has the index `before`: with kBytes - 1 it is the last byte within
  // the limit, and the others lie past it.
  return std::string(before, 'a') + character + std::string(after, 'b');
}

std::wstring WideAround(std::size_t before, const std::wstring& units, std::size_t after) {
  return std::wstring(before, L'a') + units + std::wstring(after, L'b');
}

// Shift-JIS: 0x81 to 0x9F and 0xE0 to 0xFC lead a character of two bytes.
bool IsShiftJisLead(unsigned char byte) {
  // Of the pair 0x82 0xA0 used below, the first byte is in a range and the second in neither.
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

}  // namespace

TEST(Utf8Piece, EndsWhereACharacterEndsAtEachBoundary) {
  const std::string two = "\xc3\xa9";           // U+00E9
  const std::string three = "\xe2\x82\xac";     // U+20AC
  const std::string four = "\xf0\x9f\x98\x80";  // U+1F600
  struct Case {
    const char* what;
    std::string text;
    // The expected length. A three-byte character begun at 65534 would end at 65537, so its row
    // expects 65534; begun at 65533 it ends at 65536 exactly and stays in the piece.
    std::size_t piece;
  } cases[] = {
      {"empty", "", 0},
      {"short", "a\xc3\xa9", 3},
      {"at the limit", std::string(kBytes, 'a'), kBytes},
      {"one byte over", std::string(kBytes + 1, 'a'), kBytes},
      {"two bytes across", Around(kBytes - 1, two, 5), kBytes - 1},
      {"two bytes to the limit", Around(kBytes - 2, two, 5), kBytes},
      {"two bytes after it", Around(kBytes, two, 5), kBytes},
      {"three bytes, one in", Around(kBytes - 1, three, 5), kBytes - 1},
      {"three bytes, two in", Around(kBytes - 2, three, 5), kBytes - 2},
      {"three bytes to the limit", Around(kBytes - 3, three, 5), kBytes},
      {"four bytes, one in", Around(kBytes - 1, four, 5), kBytes - 1},
      {"four bytes, two in", Around(kBytes - 2, four, 5), kBytes - 2},
      {"four bytes, three in", Around(kBytes - 3, four, 5), kBytes - 3},
      {"four bytes to the limit", Around(kBytes - 4, four, 5), kBytes},
      {"a character ends the text", Around(kBytes - 1, two, 0), kBytes - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8Piece(c.text), c.piece) << c.what;
}

TEST(Utf8Piece, CutsALongTextIntoWholeCharactersWithinTheLimit) {
  // The repeated group has 10 bytes (1 + 2 + 3 + 4), so the limit meets it at different places:
  // the first piece ends at 65536, just before a four-byte character, while the second would end
  // at 131072, inside a two-byte one, and stops at 131071.
  std::string text;
  while (text.size() < 3 * kBytes + 7) text += "x\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80";
  std::string joined;
  for (std::string_view rest = text; !rest.empty();) {
    std::size_t piece = Utf8Piece(rest);
    // A piece of 0 bytes would leave `rest` as it is and the loop without an end, so this must
    // stop the test.
    ASSERT_GT(piece, 0u);
    ASSERT_LE(piece, kBytes);
    // The next piece starts with a character's first byte.
    if (piece < rest.size()) {
      EXPECT_NE(static_cast<unsigned char>(rest[piece]) & 0xC0, 0x80);
    }
    joined += rest.substr(0, piece);
    rest.remove_prefix(piece);
  }
  // Equal only when no byte was lost, doubled or moved between pieces.
  EXPECT_EQ(joined, text);
}

TEST(CodePagePiece, NeverEndsBetweenALeadByteAndItsSecondByte) {
  struct Case {
    const char* what;
    std::string text;
    // In the odd row the single 'a' moves every pair to an odd index, so one starts at 65535 and
    // would cross the limit; in the even row a pair ends exactly there.
    std::size_t piece;
  } cases[] = {
      {"short", "a\x82\xa0", 3},
      {"at the limit", std::string(kBytes, 'a'), kBytes},
      {"one byte over", std::string(kBytes + 1, 'a'), kBytes},
      {"a pair across", Around(kBytes - 1, "\x82\xa0", 5), kBytes - 1},
      {"a pair to the limit", Around(kBytes - 2, "\x82\xa0", 5), kBytes},
      {"a pair after it", Around(kBytes, "\x82\xa0", 5), kBytes},
      // Second bytes that are lead bytes too: only a walk from the start
      // tells which byte leads.
      {"pairs of lead bytes, even", Around(0, std::string(kBytes + 2, '\x81'), 0), kBytes},
      {"pairs of lead bytes, odd", Around(1, std::string(kBytes + 2, '\x81'), 0), kBytes - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(CodePagePiece(c.text, IsShiftJisLead), c.piece) << c.what;
}

TEST(WidePiece, NeverEndsBetweenTheHalvesOfASurrogatePair) {
  // Given as two separate units, so that the pair is also two elements where wchar_t has 32 bits.
  const std::wstring pair = {static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)};
  struct Case {
    const char* what;
    std::wstring text;
    std::size_t piece;
  } cases[] = {
      {"empty", L"", 0},
      {"at the limit", std::wstring(kWide, L'a'), kWide},
      {"one over", std::wstring(kWide + 1, L'a'), kWide},
      {"far over", std::wstring(64 * 1024 + 1, L'a'), kWide},
      {"a pair across", WideAround(kWide - 1, pair, 5), kWide - 1},
      {"a pair to the limit", WideAround(kWide - 2, pair, 5), kWide},
      {"a pair after it", WideAround(kWide, pair, 5), kWide},
      {"a pair at the limit, at the end", WideAround(kWide - 1, pair, 0), kWide - 1},
      {"a pair at the limit, short", WideAround(kWide - 2, pair, 0), kWide},
  };
  for (const Case& c : cases) EXPECT_EQ(WidePiece(c.text), c.piece) << c.what;
}
