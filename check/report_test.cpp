#include "check/report.h"

#include <gtest/gtest.h>

#include <string>

TEST(Report, WrapsAWarningBefore79ColumnsUnderItsText) {
  Report report;
  std::string words;
  for (int n = 0; n < 40; ++n) words += "word" + std::to_string(n) + " ";
  report.Warn(words + "end");
  ASSERT_GT(report.lines().size(), 1u);
  std::string joined;
  for (std::size_t n = 0; n < report.lines().size(); ++n) {
    const std::string& line = report.lines()[n];
    EXPECT_LE(line.size(), 79u) << line;
    // Each line is as long as the next word lets it be.
    if (n + 1 < report.lines().size()) {
      std::string next = report.lines()[n + 1].substr(11);
      EXPECT_GT(line.size() + 1 + next.substr(0, next.find(' ')).size(), 79u) << line;
    }
    EXPECT_EQ(line.substr(0, 11), n == 0 ? "  Warning: " : std::string(11, ' '));
    joined += (n == 0 ? "" : " ") + line.substr(11);
  }
  EXPECT_EQ(joined, words + "end");
}

TEST(Report, CountsWarningsAndErrorsButNotNotesAndCures) {
  Report report;
  report.Note("more about a line: " + std::string(70, 'x') + " " + std::string(10, 'y'));
  report.Cure("write 20090301.");
  EXPECT_EQ(report.Status(), kCheckClean);
  EXPECT_EQ(report.lines()[0], "    more about a line:");
  EXPECT_EQ(report.lines()[1], "    " + std::string(70, 'x'));
  EXPECT_EQ(report.lines()[2], "    " + std::string(10, 'y'));
  EXPECT_EQ(report.lines()[3], "     Cure: write 20090301.");
  report.Warn("w");
  EXPECT_EQ(report.Status(), kCheckWarnings);
  report.Fail("f");
  EXPECT_EQ(report.Status(), kCheckErrors);
  EXPECT_EQ(report.warnings(), 1);
  EXPECT_EQ(report.errors(), 1);
}
