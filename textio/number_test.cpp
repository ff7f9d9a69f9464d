/*
 * Runs one table of texts through both conversions and compares the return value and the stored
 * number with what the row expects. A row holds the two outcomes side by side, since the same text
 * can pass one form and fail the other: 2147483648 fits only the unsigned form, -3 only the signed
 * one.
 */
#include "textio/number.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Where an ok flag is false, the value beside it is 0, which is what a failed conversion must
// leave.
struct Case {
  std::string text;
  bool signedOk;
  std::int32_t signedValue;
  bool unsignedOk;
  std::uint32_t unsignedValue;
};

// The lowest value is written -2147483647 - 1 because 2147483648 does not fit an int. Texts with a
// byte 0 carry an explicit length, or std::string would stop at that byte; the literal before "12"
// is split there because "\012" would be one octal escape. 18446744073709551617 is 2^64 + 1 and
// would wrap to 1.
const Case kCases[] = {
    {"0", true, 0, true, 0},
    {"7", true, 7, true, 7},
    {"007", true, 7, true, 7},
    {"2147483647", true, 2147483647, true, 2147483647u},
    {"2147483648", false, 0, true, 2147483648u},
    {"-2147483648", true, -2147483647 - 1, false, 0},
    {"-2147483649", false, 0, false, 0},
    {"4294967295", false, 0, true, 4294967295u},
    {"4294967296", false, 0, false, 0},
    {"99999999999", false, 0, false, 0},
    // Values past 64 bits fail rather than wrap round to a small number.
    {"18446744073709551617", false, 0, false, 0},
    {"-18446744073709551617", false, 0, false, 0},
    {"$10000000000000001", false, 0, false, 0},
    {"36893488147419103233", false, 0, false, 0},
    {"-3", true, -3, false, 0},
    {"-0", true, 0, false, 0},
    {"+12", true, 12, true, 12},
    {" \t 12", true, 12, true, 12},
    {"12 ", false, 0, false, 0},
    {"1 2", false, 0, false, 0},
    {"", false, 0, false, 0},
    {" ", false, 0, false, 0},
    {"+", false, 0, false, 0},
    {"-", false, 0, false, 0},
    {"+-1", false, 0, false, 0},
    {"1a", false, 0, false, 0},
    {"$C", true, 12, true, 12},
    {"$c", true, 12, true, 12},
    {"x1F", true, 31, true, 31},
    {"X1f", true, 31, true, 31},
    {"0x10", true, 16, true, 16},
    {"0X10", true, 16, true, 16},
    {"0x", false, 0, false, 0},
    {"$", false, 0, false, 0},
    {"%101", true, 5, true, 5},
    {"%102", false, 0, false, 0},
    {"&17", true, 15, true, 15},
    {"&8", false, 0, false, 0},
    {"-$10", true, -16, false, 0},
    {"$FFFFFFFF", true, -1, true, 4294967295u},
    {"$100000000", false, 0, false, 0},
    {"+1", true, 1, true, 1},
    {" 1", true, 1, true, 1},
    {std::string("12\0"
                 "ab",
                 5),
     true, 12, true, 12},
    {std::string("\0"
                 "12",
                 3),
     false, 0, false, 0},
    {std::string(" \0", 2), false, 0, false, 0},
    {std::string(254, '0') + "7", true, 7, true, 7},
    {std::string(255, '0') + "7", false, 0, false, 0},
    {std::string(255, '0'), true, 0, true, 0},
    {std::string(256, '0'), false, 0, false, 0},
};

}  // namespace

TEST(NumberConversion, FollowsSignRadixDigitAndLengthRules) {
  for (const Case& c : kCases) {
    // Both start at 99, which no row expects, so a failure that leaves the output untouched shows
    // up too.
    std::int32_t s = 99;
    std::uint32_t u = 99;
    EXPECT_EQ(ConvertSigned(c.text, s), c.signedOk) << "signed '" << c.text << "'";
    EXPECT_EQ(s, c.signedValue) << "signed '" << c.text << "'";
    EXPECT_EQ(ConvertUnsigned(c.text, u), c.unsignedOk) << "unsigned '" << c.text << "'";
    EXPECT_EQ(u, c.unsignedValue) << "unsigned '" << c.text << "'";
  }
}
