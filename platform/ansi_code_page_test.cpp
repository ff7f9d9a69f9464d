#include "platform/ansi_code_page.h"

#include <gtest/gtest.h>

#include <string>

TEST(AnsiCodePage, TurnsTextIntoThePageAndBackWhereThereIsOne) {
#ifdef _WIN32
  // Wine's page follows its locale; each of its one-byte pages holds U+00E4
  // or lacks it, and a page that holds it gives it back.
  std::string ansi = platform::AnsiOfUtf8("M\xC3\xA4rz");
  if (!ansi.empty()) {
    EXPECT_EQ(platform::Utf8OfAnsi(ansi), "M\xC3\xA4rz");
  }
  EXPECT_EQ(platform::AnsiOfUtf8("out.txt"), "out.txt");
  EXPECT_EQ(platform::Utf8OfAnsi("out.txt"), "out.txt");
  EXPECT_EQ(platform::AnsiOfUtf8("\xC3"), "");  // no UTF-8
#else
  EXPECT_EQ(platform::AnsiOfUtf8("M\xC3\xA4rz"), "");
  EXPECT_EQ(platform::Utf8OfAnsi("M\xE4rz"), "");
#endif
}
