/*
 * Checks how Report lays out findings, counts them and files them under topics. The tests feed
 * reports of their own through Show, Warn, Fail, Add, Heading and Remark, then compare the lines
 * held with expected text or widths. None of them sets a writer, so the lines stay in the report
 * and can be read by index in the order they were added. The expected breaks follow from the width
 * of 79 columns, with an indent of 11 for headlines and 4 for details.
 */
#include "check/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/wording.h"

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
      // Skips the indent to reach the word that the break moved down: with a space before it, that
      // word must not have fitted into 79 columns.
      std::string next = report.lines()[n + 1].substr(11);
      EXPECT_GT(line.size() + 1 + next.substr(0, next.find(' ')).size(), 79u) << line;
    }
    EXPECT_EQ(line.substr(0, 11), n == 0 ? "  Warning: " : std::string(11, ' '));
    // A break swallows one space, so putting one back between the lines must give the text
    // unchanged.
    joined += (n == 0 ? "" : " ") + line.substr(11);
  }
  EXPECT_EQ(joined, words + "end");
}

TEST(Report, WrapsByTheConsoleColumnsOfCharactersNotTheirBytes) {
  // Names of two bytes and of three bytes a character wrap where names of
  // as many columns in ASCII do: "ä" takes one column, "気" two.
  std::string wide;
  std::string ascii;
  for (int n = 0; n < 12; ++n) {
    wide += "w\xC3\xA4rme" + std::to_string(n) + " \xE6\xB0\x97\xE6\xB8\xA9 ";
    ascii += "warme" + std::to_string(n) + " abcd ";
  }
  Report shown;
  shown.Warn(Quoted(wide) + " end");
  Report plain;
  plain.Warn(Quoted(ascii) + " end");
  ASSERT_EQ(shown.lines().size(), plain.lines().size());
  ASSERT_GT(shown.lines().size(), 2u);
  for (std::size_t n = 0; n < shown.lines().size(); ++n) {
    // The plain lines are ASCII, so their size in bytes is also their width in columns.
    EXPECT_EQ(ConsoleColumns(shown.lines()[n]), plain.lines()[n].size()) << shown.lines()[n];
  }
  // 75 columns in 105 bytes: one line.
  std::string air;
  for (int n = 0; n < 30; ++n) air += "\xE6\xB0\x97";
  Report one;
  // The headline's start takes 11 columns, the 30 characters 60 and the end 4.
  one.Warn(air + " a b");
  ASSERT_EQ(one.lines().size(), 1u);
  EXPECT_EQ(ConsoleColumns(one.lines()[0]), 75u);
}

TEST(Report, CountsWarningsAndErrorsButNotTheirDetailsCuresAndLines) {
  Report report;
  report.Show("Period:    2009-03-01 to 2010-10-31");
  EXPECT_EQ(report.Status(), kCheckClean);
  Finding warning{Severity::kWarning, "", 0, "w", {}, "write 20090301."};
  // This detail breaks twice: its first words take 22 columns with the indent, and the x run would
  // make that 93; the x run takes 74, and the y run would make that 85.
  warning.details = {
      {false, "more about a line: " + std::string(70, 'x') + " " + std::string(10, 'y')}};
  report.Add(warning);
  EXPECT_EQ(report.lines()[1], "  Warning: w");
  EXPECT_EQ(report.lines()[2], "    more about a line:");
  EXPECT_EQ(report.lines()[3], "    " + std::string(70, 'x'));
  EXPECT_EQ(report.lines()[4], "    " + std::string(10, 'y'));
  EXPECT_EQ(report.lines()[5], "     Cure: write 20090301.");
  EXPECT_EQ(report.Status(), kCheckWarnings);
  report.Fail("f");
  // One error outranks the warning counted before it.
  EXPECT_EQ(report.Status(), kCheckErrors);
  EXPECT_EQ(report.warnings(), 1);
  EXPECT_EQ(report.errors(), 1);
}

TEST(Report, RendersAFindingWhereItIsThenItsDetailsThenItsCure) {
  Report report;
  Finding stop{Severity::kError, "Vantrimoleks.ini", 8, "a run stops with", {}, ""};
  // Both details come to 107 columns with their indent, but only the second, which is not
  // verbatim, may break at a space.
  stop.details = {{true, "Error in the ini-file: " + std::string(80, 'z')},
                  {false, "after it has created the output, " + std::string(70, 'y')}};
  stop.cure = "write 20090301.";
  report.Add(stop);
  Finding uneven{Severity::kWarning, "Morvela_2009_data.xls", 3, "has 5 cells.", {}, ""};
  report.Add(uneven);
  report.Warn("about the whole file.", "out.txt");
  const std::vector<std::string> expected = {
      "  Error: line 8: a run stops with",
      "    Error in the ini-file: " + std::string(80, 'z'),
      "    after it has created the output,",
      "    " + std::string(70, 'y'),
      "     Cure: write 20090301.",
      "  Warning: line 3 of Morvela_2009_data.xls has 5 cells.",
      "  Warning: about the whole file."};
  EXPECT_EQ(report.lines(), expected);
  EXPECT_EQ(report.errors(), 1);
  EXPECT_EQ(report.warnings(), 2);
  ASSERT_EQ(report.findings().size(), 3u);
  EXPECT_EQ(report.findings()[1].line, 3u);
  EXPECT_EQ(report.findings()[2].file, "out.txt");
}

TEST(Report, FilesEachFindingAndRemarkUnderTheSectionOfTheLastHeading) {
  Report report;
  report.Show("Vantrimoleks-check in \"here\"");
  report.Fail("before any heading");
  report.Heading(Topic::kPeriod, "Period:    2009-03-01 to 2010-10-31");
  report.Warn("under the period");
  report.Show("    a line of the period");
  // The topic is left out here, since Add sets it from the last heading.
  report.Add({Severity::kError, "Vantrimoleks.ini", 8, "still under the period", {}, ""});
  report.Heading(Topic::kOutput, "Output:    \"out.txt\", taken: a file has that name");
  report.Remark("    It is empty: delete it.");
  report.Warn("under the output", "out.txt");
  // One topic for each of the four findings; shown lines and the remark add none.
  const std::vector<Topic> expected = {Topic::kControlFile, Topic::kPeriod, Topic::kPeriod,
                                       Topic::kOutput};
  std::vector<Topic> topics;
  for (const Finding& finding : report.findings()) topics.push_back(finding.topic);
  EXPECT_EQ(topics, expected);
  EXPECT_EQ(report.lines()[2], "Period:    2009-03-01 to 2010-10-31");
  // Each finding here takes a single line, which puts the second heading at index 6.
  EXPECT_EQ(report.lines()[6], "Output:    \"out.txt\", taken: a file has that name");
  EXPECT_EQ(report.lines()[7], "    It is empty: delete it.");
  ASSERT_EQ(report.remarks().size(), 1u);
  EXPECT_EQ(report.remarks()[0].topic, Topic::kOutput);
  EXPECT_EQ(report.remarks()[0].text, "    It is empty: delete it.");
}
