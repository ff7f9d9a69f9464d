/*
 * Pins down how the text of the column line becomes column numbers: which lists are accepted,
 * where the table is full, and which message stops the run. The helpers build long inputs and
 * expected results, so that a row stays readable.
 */
#include "control/column_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/stop_of.h"
#include "tests/test_support.h"

namespace {

using Columns = std::vector<std::int32_t>;

// A lone item that is no valid column stops with the first message; a bad end of a range, or a
// full table, with the second.
const std::string kNumber = "illegal number in the variable list";
const std::string kSubrange = "illegal subrange in the variable list";

// Includes both ends and runs down when `to` is smaller: Range(33, 20) gives 14 values. The end is
// tested after the push, so equal ends give one value.
Columns Range(std::int32_t from, std::int32_t to) {
  Columns values;
  for (std::int32_t v = from;; v += from <= to ? 1 : -1) {
    values.push_back(v);
    if (v == to) break;
  }
  return values;
}

// `times` copies of `text`, joined by commas.
std::string Repeated(const std::string& text, int times) {
  // Gives at least one copy, even when `times` is 0.
  std::string all = text;
  for (int n = 1; n < times; ++n) all += "," + text;
  return all;
}

Columns Joined(std::initializer_list<Columns> parts) {
  Columns all;
  for (const Columns& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace

TEST(ParseColumnList, ExpandsNumbersAndRangesInOrder) {
  // An empty item ends the list without a stop, so "1,,3" gives only 1 and "," gives nothing. The
  // last row is a number of 255 characters, the longest taken here; one more zero is refused
  // below.
  struct Case {
    std::string text;
    Columns columns;
  } cases[] = {
      {"1-4,33-20,34", Joined({Range(1, 4), Range(33, 20), {34}})},
      {"7", {7}},
      {"5-5", {5}},
      {"3,3", {3, 3}},
      {"007", {7}},
      {"1,,3", {1}},
      {",", {}},
      {",3", {}},
      {"1,2,", {1, 2}},
      {"1-333", Range(1, 333)},
      {"333-1", Range(333, 1)},
      {"333,1", {333, 1}},
      {std::string(254, '0') + "7", {7}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseColumnList(c.text), c.columns) << c.text;
}

TEST(ParseColumnList, TakesUpTo10000Entries) {
  // 9990 entries from 30 ranges, then ten more, descending or single.
  const std::string ranges = Repeated("1-333", 30);
  // 30 times 333 is 9990, and 333 down to 324 adds ten. Going down to 323 makes 10001.
  EXPECT_EQ(ParseColumnList(ranges + ",333-324").size(), 10000u);
  EXPECT_EQ(ParseColumnList(ranges + ",1,2,3,4,5,6,7,8,9,10").size(), 10000u);
  EXPECT_EQ(StopOf([&] { ParseColumnList(ranges + ",333-323"); }), kSubrange);
  // Overflow gives the subrange message even when a single number causes it.
  EXPECT_EQ(StopOf([&] { ParseColumnList(ranges + ",1,2,3,4,5,6,7,8,9,10,11"); }), kSubrange);
}

TEST(ParseColumnList, StopsOnIllegalNumbersAndSubranges) {
  // "-5" splits at its first hyphen into a range with an empty start, hence the subrange message.
  // 18446744073709551617 is 2^64 + 1, which would pass as column 1 if it wrapped round in 64 bits.
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {"99999999999", kNumber},
      {"2147483648", kNumber},
      {std::string(255, '0') + "7", kNumber},
      {"1,99999999999", kNumber},
      {"18446744073709551617", kNumber},
      {"1-18446744073709551617", kSubrange},
      {"-5", kSubrange},
      {"5-", kSubrange},
      {"12-", kSubrange},
      {"1-2-3", kSubrange},
      {"1-99999999999", kSubrange},
      {std::string(255, '0') + "1-2", kSubrange},
      {"1-2000000", kSubrange},
      {"-2147483648-2147483647", kSubrange},
      // Columns that no data line has: a line has cells 1 to 333.
      {"0", kNumber},
      {"334", kNumber},
      {"1257", kNumber},  // "1 2 5 7" or "1; 2; 5; 7" without the blanks
      {"1,2,334", kNumber},
      {"1--3", kSubrange},
      {"0-5", kSubrange},
      {"330-334", kSubrange},
      {"334-330", kSubrange},
      {"3--2", kSubrange},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StopOf([&] { ParseColumnList(c.text); }), c.message) << c.text;
}
