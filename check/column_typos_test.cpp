/*
 * Pins down, by wording, what is said about a column list that holds characters the reader drops,
 * and how such a list is turned into the one most likely meant. The character cases go from a raw
 * value through the real reader to the warning, so the text quoted as read comes from the code a
 * run uses. All cases with names are held against one small header, apart from one that passes an
 * empty header. The last test skips the warning and checks the fields of the meant list directly.
 */
#include "check/column_typos.h"
#include "control/control_reader.h"
#include "textio/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The column text as the reader keeps it.
std::string Kept(std::string_view value) {
  std::string kept;
  ReadColumnText(value, kept);
  return kept;
}

// A name's place here is its column number, counted from 1, so the expected texts depend on this
// order: T_air_10m stands sixth and must come out as 6.
const ColumnHeader kHeader{{"Date", "Time", "DayOfYear", "HourOfYear", "T_air_2m", "T_air_10m"},
                           "Morvela_2009_data.xls"};

}  // namespace

TEST(ColumnCharacterWarning, NamesTheCharacterDroppedAndWhatToWrite) {
  // A value rather than an #ifdef around the cases, so both expected texts for the lone byte 0x96
  // are compiled on each platform.
  const bool windows =
#ifdef _WIN32
      true;
#else
      false;
#endif
  // Several literals are split after an escape because a hex escape takes every hex digit that
  // follows: "\x93" joined to "4" would be read as one escape, not as a byte and the digit 4.
  const struct {
    const char* what;
    std::string value;
    std::string warning;  // the whole warning; empty: none
  } cases[] = {
      {"an en dash",
       "1\xe2\x80\x93"
       "4, 6",
       "the column list \"1\xe2\x80\x93"
       "4, 6\" is read as \"14,6\": only digits, commas and "
       "hyphens count, so the en dash \"\xe2\x80\x93\" (U+2013) is dropped. Write 1-4, 6."},
      {"an em dash",
       "1\xe2\x80\x94"
       "4",
       "so the em dash \"\xe2\x80\x94\" (U+2014) is dropped. Write 1-4."},
      {"a minus sign",
       "1\xe2\x88\x92"
       "4",
       "so the minus sign \"\xe2\x88\x92\" (U+2212) is dropped. Write 1-4."},
      {"a hyphen",
       "1\xe2\x80\x90"
       "4",
       "so the hyphen \"\xe2\x80\x90\" (U+2010) is dropped. Write 1-4."},
      {"a full-width comma",
       "1\xef\xbc\x8c"
       "6",
       "is read as \"16\": only digits, commas and hyphens count, so the full-width comma "
       "\"\xef\xbc\x8c\" (U+FF0C) is dropped. Write 1, 6."},
      {"an ideographic comma",
       "1\xe3\x80\x81"
       "6",
       "the ideographic comma \"\xe3\x80\x81\" (U+3001) is dropped. Write 1, 6."},
      {"a slash", "1/2",
       "is read as \"12\": only digits, commas and hyphens count, so the slash \"/\" (U+002F) is "
       "dropped. Write 1, 2."},
      {"a plus sign", "1+2", "the plus sign \"+\" (U+002B) is dropped. Write 1, 2."},
      {"an underscore", "1_2", "the underscore \"_\" (U+005F) is dropped. Write 1, 2."},
      {"a vertical bar", "1|2", "the vertical bar \"|\" (U+007C) is dropped. Write 1, 2."},
      {"a no-break space",
       "1\xc2\xa0"
       "2",
       "the no-break space \"\xc2\xa0\" (U+00A0) is dropped. Write 1, 2."},
      {"a blank", "1 2", "so the blanks between numbers are dropped. Write 1, 2."},
      {"two characters",
       "1\xe2\x80\x93"
       "4/6",
       "so the en dash \"\xe2\x80\x93\" (U+2013) and 1 other character are dropped. Write 1-4, 6."},
      {"a byte that is no UTF-8",
       "1\x96"
       "4",
       // The byte itself, marked as a part in the ANSI code page.
       windows ? "so the en dash \"" + Outside("\x96") +
                     "\" (byte 0x96, U+2013 in the ANSI code page) is dropped. Write 1-4."
               : "so the byte 0x96 is dropped. Write the list with digits, commas and hyphens "
                 "only, as 1-4, 6."},
      {"a control character",
       "1\x0b"
       "2",
       "so the control character (U+000B) is dropped. Write the list with"},
      {"a name", "T_air_10m",
       "the column list \"T_air_10m\" is read as \"10\": only digits, commas and hyphens count, "
       "so names and letters are dropped. T_air_10m is column 6 of Morvela_2009_data.xls: "
       "write 6."},
      {"names and numbers", "Date, time, 3-4",
       "Date is column 1 and time is column 2 of Morvela_2009_data.xls: write 1, 2, 3-4."},
      {"a name not in the header", "Date, Wind",
       "\"Wind\" is no name in the header of Morvela_2009_data.xls. Write the numbers of the "
       "columns, counted from 1 in the header."},
      {"the example", "1-4, 33-20, 34", ""},
      {"blanks after commas", " 1 , 2\t,3 ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<std::string> warning = ColumnCharacterWarning(c.value, Kept(c.value), kHeader);
    // The empty case needs its own branch: find("") matches at 0 in any string, so the search
    // below would pass even if an unwanted warning came back.
    if (c.warning.empty()) {
      EXPECT_FALSE(warning) << *warning;
      continue;
    }
    // ASSERT leaves the whole test at the first case without a warning, which keeps the
    // dereference below from touching an empty optional.
    ASSERT_TRUE(warning);
    // The expected text is searched for as a part, so a case may give only the stretch that
    // matters to it.
    EXPECT_NE(warning->find(c.warning), std::string::npos) << *warning;
  }
}

TEST(ColumnCharacterWarning, WithoutAHeaderAsksForTheNumbers) {
  // The reader's text is given by hand here: "10" is what stays of T_air_10m once letters and
  // underscores are dropped.
  std::optional<std::string> warning = ColumnCharacterWarning("T_air_10m", "10", {});
  ASSERT_TRUE(warning);
  EXPECT_NE(warning->find("names and letters are dropped. Write the numbers of the columns, "
                          "counted from 1 in the header."),
            std::string::npos)
      << *warning;
}

TEST(MeanColumns, TurnsNamesIntoTheirNumbers) {
  // The name is matched without regard to letter case, yet namesSaid must repeat it as typed, and
  // the ranges written with digits must not appear there.
  MeantColumns meant = MeanColumns("T_AIR_2M, 1..3, 7:9", kHeader);
  EXPECT_TRUE(meant.names);
  EXPECT_TRUE(meant.resolved);
  EXPECT_EQ(meant.list, "5, 1-3, 7-9");
  EXPECT_EQ(meant.namesSaid, "T_AIR_2M is column 5 of Morvela_2009_data.xls");
  // A range between two names keeps the order typed: T_air_10m-T_air_2m becomes 6-5 and is not
  // turned round to 5-6.
  meant = MeanColumns("Date - HourOfYear, T_air_10m-T_air_2m", kHeader);
  EXPECT_TRUE(meant.resolved);
  EXPECT_EQ(meant.list, "1-4, 6-5");
  EXPECT_EQ(meant.namesSaid,
            "Date - HourOfYear is columns 1-4 and T_air_10m-T_air_2m is columns 6-5 of "
            "Morvela_2009_data.xls");
}
