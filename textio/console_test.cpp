#include "textio/console.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/test_support.h"

namespace {

// What a later reader of standard input gets after WaitForEnter.
std::string LeftAfterWaiting(const std::string& input) {
  std::string rest;
  CaptureConsole(input, [&] {
    WaitForEnter();
    char buffer[64];
    for (std::size_t got; (got = ReadConsole(buffer, sizeof buffer)) > 0;) rest.append(buffer, got);
  });
  return rest;
}

}  // namespace

TEST(WaitForEnter, TakesOneLineUpToAndIncludingItsEnd) {
  struct Case {
    std::string input, left;
  } cases[] = {
      {"\r\nrest", "rest"},
      {"\nrest", "rest"},
      {"\rrest", "rest"},
      {"typed\r\n\r\n", "\r\n"},
      {"\r\r\n", "\r\n"},
      {"\r", ""},
      {"", ""},
      {"a", ""},
      {"\x1a"
       "rest",
       "\x1a"
       "rest"},  // a byte 26 ends the input and stays
      {"ab\x1a\r\n", "\x1a\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(LeftAfterWaiting(c.input), c.left) << c.input;
}
