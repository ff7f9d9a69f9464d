/*
 * Holds the number table against the README, checks the fallback for numbers outside it, and
 * checks that a raised failure arrives with its number, operation and call site intact.
 */
#include "textio/io_error.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tests/caught_failure.h"
#include "tests/test_support.h"

TEST(ErrorNumbers, HaveTheKindsAndMessagesTheReadmeLists) {
  // Rows of the README's table: | 2 | `EInOutError : File not found` |
  std::istringstream readme(ReadBytes(SourceFolder() + "/README.md"));
  // Group 1 is the number, group 2 the text between the backquotes; regex_match needs the whole
  // line to fit, so headings and prose are skipped.
  const std::regex row(R"(\| ([0-9]+) \| `([^`]+)` \|.*)");
  std::set<int> listed;
  for (std::string line; std::getline(readme, line);) {
    std::smatch match;
    if (!std::regex_match(line, match, row)) continue;
    int number = std::stoi(match[1]);
    listed.insert(number);
    EXPECT_EQ(ErrorKind(number) + " : " + ErrorMessage(number), match[2].str()) << number;
  }
  // The loop above only checks rows it finds; this one fails when a row is missing or the README
  // yielded none.
  for (int number : {2, 3, 4, 5, 6, 100, 101, 102, 103, 105, 106, 203, 212}) {
    EXPECT_EQ(listed.count(number), 1u) << number << " is not in the README's table";
  }
}

TEST(ErrorNumbers, OthersAreUnknownRunTimeErrorsOfAtLeastThreeDigits) {
  struct Case {
    int number;
    const char* message;
  } cases[] = {{7, "Unknown Run-Time error : 007"},     {15, "Unknown Run-Time error : 015"},
               {104, "Unknown Run-Time error : 104"},   {123, "Unknown Run-Time error : 123"},
               {1450, "Unknown Run-Time error : 1450"}, {20101, "Unknown Run-Time error : 20101"}};
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorKind(c.number), "Exception") << c.number;
    EXPECT_EQ(ErrorMessage(c.number), c.message) << c.number;
  }
  EXPECT_EQ(ErrorKind(206), "EUnderflow");  // numbers of other run-time errors keep theirs
}

TEST(RaiseIoFailure, CarriesNumberOperationAndCaller) {
  const CallSite caller = CallSite::Here();
  // Must directly follow the line that calls CallSite::Here, whose number it computes.
  const unsigned callerLine = __LINE__ - 1;
  IoFailure failure =
      CaughtFailure([&] { RaiseIoFailure(5, "opening \"x\" for reading", caller); });
  EXPECT_EQ(failure.number, 5);
  EXPECT_EQ(failure.operation, "opening \"x\" for reading");
  // TEST turns its body into a method named TestBody.
  EXPECT_EQ(failure.function, "TestBody");
  EXPECT_EQ(failure.file, "textio/io_error_test.cpp");
  EXPECT_EQ(failure.line, caller.line);
  EXPECT_EQ(caller.line, callerLine);
  // The address differs between builds, so only its presence is checked.
  EXPECT_NE(failure.address, 0u);
}
