#include "check/typos.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct Case {
  const char* what;
  std::function<std::optional<std::string>(std::string_view)> look;
  std::string text;
  std::string warning;  // a part of the warning; empty: none
};

}  // namespace

TEST(Typos, WarnWhereTheTextIsReadOtherwiseThanMeant) {
  const Case cases[] = {
      {"blanks", ColumnSeparatorWarning, " 1 2 3", "\"1 2 3\" is read as \"123\""},
      {"blanks: what to write", ColumnSeparatorWarning, "1 2 3", "Write 1, 2, 3."},
      {"semicolons", ColumnSeparatorWarning, "1;2;3", "is read as \"123\""},
      {"a dot", ColumnSeparatorWarning, "1-4. 7", "is read as \"1-47\": only digits, commas"},
      {"a dot: what to write", ColumnSeparatorWarning, "1-4. 7", "Write 1-4, 7."},
      {"two dots", ColumnSeparatorWarning, "1..4", "\"14\"; Write 1-4."},
      {"a colon", ColumnSeparatorWarning, "1:4", "Write 1-4."},
      {"commas", ColumnSeparatorWarning, "1-4, 33-20, 34", ""},
      {"names", ColumnSeparatorWarning, "Date, T_air", "is read as \",\"; names and letters"},
      {"an empty item", ColumnListEndWarning, "1-4, ,7,,9",
       "reads \"1-4\" and drops \"7,,9\"; Write 1-4,7,9."},
      {"an empty item at the end", ColumnListEndWarning, "1-4, 7,,", ""},
      {"an empty item first", ColumnListEndWarning, ",1", ""},
      {"a missing line", OutputNameWarning, "====== EXPLANATIONS ======", "a marker line"},
      {"blanks after commas", ColumnSeparatorWarning, "1 , 2", ""},
      {"a word", DelimiterWarning, "tab", "the letter a (byte 97), the middle byte of \"tab\""},
      {"a word in capitals", DelimiterWarning, "TAB", "the letter A"},
      {"a digit", DelimiterWarning, "(1)", "the digit 1"},
      {"no frame", DelimiterWarning, "5-8",
       "\"-\" (byte 45), the middle byte of \"5-8\", which "
       "has no frame"},
      {"a semicolon", DelimiterWarning, "(;)", ""},
      {"a TAB", DelimiterWarning, "(\t)", ""},
      {"a lost frame", MissingCodeWarning, "-999", "read as \"99\" (2 bytes)"},
      {"a lost frame: what to write", MissingCodeWarning, "-999", "Write (-999)."},
      {"a comment", MissingCodeWarning, "(NA) # for R", "read as \"NA) # for \" (10 bytes)"},
      {"a comment: what to write", MissingCodeWarning, "(NA) # for R", "Write (NA) with nothing"},
      {"an opening bracket alone", MissingCodeWarning, "(NA", "read as \"N\"; Write (NA)."},
      {"a closing bracket alone", MissingCodeWarning, "NA)", "Write (NA)."},
      {"a frame", MissingCodeWarning, "(NA)", ""},
      {"no code", MissingCodeWarning, "()", ""},
      {"quotes", OutputNameWarning, "\"out.csv\"", "quotes of the output name \"out.csv\""},
      {"quotes: what to write", OutputNameWarning, "\"out.csv\"", "Write out.csv, without"},
      {"single quotes", OutputNameWarning, "'out.csv'", "Write out.csv,"},
      {"parentheses", OutputNameWarning, "(NA)", "parentheses of the output name (NA)"},
      {"a data file", OutputNameWarning, "Morvela_2013_data.xls", "the data file of 2013"},
      {"a data file elsewhere", OutputNameWarning, "old/morvela_2004_DATA.xls", "of 2004"},
      {"a plain name", OutputNameWarning, "Morvela test extract.xl", ""},
      {"a year outside the series", OutputNameWarning, "Morvela_2015_data.xls", ""},
#ifndef _WIN32
      {"a backslash", OutputNameWarning, "out\\x.csv", "backslash"},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<std::string> warning = c.look(c.text);
    if (c.warning.empty()) {
      EXPECT_FALSE(warning) << *warning;
      continue;
    }
    ASSERT_TRUE(warning);
    // Parts joined by "; " must all be there.
    std::string_view parts = c.warning;
    for (std::size_t end; !parts.empty(); parts.remove_prefix(std::min(end + 2, parts.size()))) {
      end = parts.find("; ");
      std::string part(parts.substr(0, end));
      EXPECT_NE(warning->find(part), std::string::npos) << *warning << "\nlacks: " << part;
      if (end == std::string_view::npos) break;
    }
  }
}

TEST(Typos, FindALineTooManyInTheControlBlock) {
  ControlReading reading;
  reading.blockFound = true;
  const char* lines[] = {"First day: 20090301",
                         "Last day: 20101031",
                         "List of columns to extract: 1-4",
                         "List of columns to extract: 5-8",
                         "Delimiter in the output table: (;)",
                         "Missing entry in the output: (?)"};
  for (int n = 0; n < kControlLineCount; ++n) {
    reading.lines[static_cast<std::size_t>(n)].text = lines[n];
    reading.lines[static_cast<std::size_t>(n)].number = 8 + n;
  }
  reading.lineAfter = {14, "Name of the output file: out.txt", false, false, {}};
  std::optional<std::string> warning = ShiftedLinesWarning(reading);
  ASSERT_TRUE(warning);
  EXPECT_NE(warning->find("line 11, read as the delimiter, is labelled \"List of columns to "
                          "extract\""),
            std::string::npos)
      << *warning;
  // Only the line after the six is out of place: a line too many at the end.
  for (int n = 0; n < kControlLineCount; ++n) {
    reading.lines[static_cast<std::size_t>(n)].text = "x: y";
  }
  warning = ShiftedLinesWarning(reading);
  ASSERT_TRUE(warning);
  EXPECT_NE(warning->find("line 14, after the six control lines"), std::string::npos) << *warning;
  reading.lineAfter.text = "=== EXPLANATIONS ===";
  EXPECT_FALSE(ShiftedLinesWarning(reading));
}
