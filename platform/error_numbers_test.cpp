/*
 * Checks the mapping against a table that includes both ends of the shifted range and their
 * neighbours, 18 and 32.
 */
#include "platform/error_numbers.h"

#include <gtest/gtest.h>

TEST(ErrorNumberOfSystemCode, FollowsTheRulesOfAFailedOpenOrRead) {
  struct Case {
    std::uint32_t code;
    int number;
  } cases[] = {{2, 2},  {3, 3},   {5, 5},   {18, 18},   {19, 150},  {30, 161},  {31, 162},
               {32, 5}, {145, 5}, {183, 5}, {112, 101}, {123, 123}, {206, 206}, {1921, 1921}};
  for (const Case& c : cases) EXPECT_EQ(ErrorNumberOfSystemCode(c.code), c.number) << c.code;
}
