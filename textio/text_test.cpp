/*
 * Checks trimming and comparison at the byte values where signed chars, embedded zero bytes or
 * prefixes could change the result.
 */
#include "textio/text.h"

#include <gtest/gtest.h>

#include <string>

TEST(Trim, RemovesControlBytesAndSpacesAtBothEndsOnly) {
  // Literals are split after a hex escape because "\x7fa" would take the a as another hex digit.
  struct Case {
    std::string text, trimmed;
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {" \t a b \r\n", "a b"},
      {std::string("\0\x1f"
                   "x"
                   "\x20\x01",
                   5),
       "x"},
      {"(\t)", "(\t)"},
      {"\x7f"
       "a",
       "\x7f"
       "a"},  // DEL is no control byte here
      {"\xa0"
       "a\xff",
       "\xa0"
       "a\xff"},
  };
  for (const Case& c : cases) EXPECT_EQ(Trim(c.text), c.trimmed) << c.text;
}

TEST(CompareText, OrdersBytesAsUnsignedAndPrefixesFirst) {
  EXPECT_LT(CompareText("2009", "2010"), 0);
  EXPECT_EQ(CompareText("20090301", "20090301"), 0);
  EXPECT_LT(CompareText("2009", "20090"), 0);
  // The first difference decides: 'x' is 120, '$' is 36.
  EXPECT_GT(CompareText("2009x101", "2009$C31"), 0);
  EXPECT_GT(CompareText("\xff", "a"), 0);  // 255 sorts after 97
  // The explicit length keeps the byte 0, which sorts before 1.
  EXPECT_LT(CompareText(std::string("a\0", 2), "a\x01"), 0);
}
