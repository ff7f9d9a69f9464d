/*
 * Checks how control-line values that a run may read otherwise than meant are warned of or
 * classified. Several tests walk a table of short texts and compare a whole warning, parts of one,
 * or the kind a text is sorted into. Many checks take the raw value together with what the reader
 * makes of it, so small wrappers derive the second from the first. No control file is opened:
 * where a check needs a whole reading or settings, the test fills them by hand.
 */
#include "check/typos.h"

#include <gtest/gtest.h>

#include "check/column_typos.h"
#include "control/control_reader.h"

#include <functional>
#include <string>

namespace {

// The column text as the reader keeps it.
std::string Kept(std::string_view value) {
  // Must start empty, because ReadColumnText appends to it. Its result, false when no byte is
  // kept, is not needed here: the empty string says the same. "1-4. 7" becomes "1-47", and "Date,
  // T_air" becomes ",".
  std::string kept;
  ReadColumnText(value, kept);
  return kept;
}

// Takes the value alone, not a whole control line: ControlValue is not applied here, so a label
// before a colon would count as column text.
std::optional<std::string> LookColumnSeparatorWarning(std::string_view value) {
  return ColumnCharacterWarning(value, Kept(value), {});
}

// The kept text still holds its empty items: "1-4, ,7,,9" becomes "1-4,,7,,9", whose list ends
// after "1-4".
std::optional<std::string> LookColumnListEndWarning(std::string_view value) {
  return ::ColumnListEndWarning(value, Kept(value));
}

std::optional<std::string> LookDelimiterWarning(std::string_view framed) {
  // Follows ReadDelimiter, which takes a delimiter only from a text of exactly three bytes. Any
  // other length has no middle byte and passes a byte 0 instead; the rows below all have three.
  return ::DelimiterWarning(framed, framed.size() == 3 ? framed[1] : '\0');
}

std::optional<std::string> LookMissingCodeWarning(std::string_view framed) {
  // Drops the first and last byte whatever they are, as ReadMissingCode does, so "-999" gives
  // "99". The text needs at least two bytes: on an empty one, substr would throw, since position 1
  // lies past its end.
  return ::MissingCodeWarning(framed, framed.substr(1, framed.size() - 2));
}

struct Case {
  const char* what;
  // One signature for every check, so that a row can name a wrapper or, for output names,
  // OutputNameWarning itself, which needs nothing but the text.
  std::function<std::optional<std::string>(std::string_view)> look;
  std::string text;
  std::string warning;  // a part of the warning; empty: none
};

}  // namespace

// Looks for parts of a warning rather than its whole text, so one input can have two rows: one for
// what is read, one for what to write. Rows with an empty expectation matter as much, since they
// keep harmless texts quiet, such as blanks beside commas or matching brackets.
TEST(Typos, WarnWhereTheTextIsReadOtherwiseThanMeant) {
  // In the row with a comment behind the code, "(NA) # for R" has 12 bytes; without the "(" and
  // the "R", 10 remain, which is why the closing bracket shows up inside the code.
  const Case cases[] = {
      {"blanks", LookColumnSeparatorWarning, " 1 2 3", "\"1 2 3\" is read as \"123\""},
      {"blanks: what to write", LookColumnSeparatorWarning, "1 2 3", "Write 1, 2, 3."},
      {"semicolons", LookColumnSeparatorWarning, "1;2;3", "is read as \"123\""},
      {"a dot", LookColumnSeparatorWarning, "1-4. 7", "is read as \"1-47\": only digits, commas"},
      {"a dot: what to write", LookColumnSeparatorWarning, "1-4. 7", "Write 1-4, 7."},
      {"two dots", LookColumnSeparatorWarning, "1..4",
       "\"14\"; the two full stops \"..\" (U+002E) are dropped. Write 1-4."},
      {"a letter O after a digit", LookColumnSeparatorWarning, "1O",
       "\"1O\" is read as \"1\"; the letter \"O\" (U+004F), most likely the digit 0, is dropped. "
       "Write 10."},
      {"a letter l after a digit", LookColumnSeparatorWarning, "1l, 5",
       "is read as \"1,5\"; the letter \"l\" (U+006C), most likely the digit 1, is dropped. Write "
       "11, 5."},
      {"letters O in a range", LookColumnSeparatorWarning, "2O-3O", "Write 20-30."},
      {"a name with a digit", LookColumnSeparatorWarning, "Col1", "names and letters are"},
      {"digits alone", LookColumnSeparatorWarning, "10, 11", ""},
      {"a colon", LookColumnSeparatorWarning, "1:4", "Write 1-4."},
      {"commas", LookColumnSeparatorWarning, "1-4, 33-20, 34", ""},
      {"names", LookColumnSeparatorWarning, "Date, T_air", "is read as \",\"; names and letters"},
      {"an empty item", LookColumnListEndWarning, "1-4, ,7,,9",
       "reads \"1-4\" and drops \"7,,9\"; Write 1-4,7,9."},
      {"an empty item at the end", LookColumnListEndWarning, "1-4, 7,,", ""},
      {"an empty item first", LookColumnListEndWarning, ",1", ""},
      {"a missing line", OutputNameWarning, "====== EXPLANATIONS ======", "a marker line"},
      {"blanks after commas", LookColumnSeparatorWarning, "1 , 2", ""},
      {"a word", LookDelimiterWarning, "tab", "the letter a (byte 97), the middle byte of \"tab\""},
      {"a word in capitals", LookDelimiterWarning, "TAB", "the letter A"},
      {"a digit", LookDelimiterWarning, "(1)", "the digit 1"},
      {"no frame", LookDelimiterWarning, "5-8",
       "\"-\" (byte 45), the middle byte of \"5-8\", whose "
       "frame looks lost"},
      {"a semicolon", LookDelimiterWarning, "(;)", ""},
      {"a TAB", LookDelimiterWarning, "(\t)", ""},
      {"a lost frame", LookMissingCodeWarning, "-999", "read as \"99\" (2 bytes)"},
      {"a lost frame: what to write", LookMissingCodeWarning, "-999", "Write (-999)."},
      {"a comment", LookMissingCodeWarning, "(NA) # for R", "read as \"NA) # for \" (10 bytes)"},
      {"a comment: what to write", LookMissingCodeWarning, "(NA) # for R",
       "Write (NA) with nothing"},
      {"an opening bracket alone", LookMissingCodeWarning, "(NA", "read as \"N\"; Write (NA)."},
      {"a closing bracket alone", LookMissingCodeWarning, "NA)", "Write (NA)."},
      {"a frame", LookMissingCodeWarning, "(NA)", ""},
      {"no code", LookMissingCodeWarning, "()", ""},
      {"the same digit at both ends", LookMissingCodeWarning, "999",
       "read as \"9\" (1 byte); frame, which looks lost; Write (999)."},
      {"the same letter at both ends", LookMissingCodeWarning, "NAN",
       "read as \"A\" (1 byte); Write (NAN)."},
      {"the same letter at both ends of a delimiter", LookDelimiterWarning, "x;x",
       "\";\" (byte 59), the middle byte of \"x;x\", whose frame looks lost"},
      {"hyphens at both ends of a delimiter", LookDelimiterWarning, "-;-",
       "whose frame looks lost"},
      {"the same bar at both ends", LookDelimiterWarning, "|;|", ""},
      {"blanks inside the frame", LookMissingCodeWarning, "( NA )",
       "read as \" NA \" (4 bytes): the blanks inside its frame \"( NA )\" are part of the code; "
       "Write (NA)."},
      {"a blank after the code", LookMissingCodeWarning, "(NA )", "Write (NA)."},
      {"a blank inside the code", LookMissingCodeWarning, "(n a)", ""},
      {"a blank as the code", LookMissingCodeWarning, "( )", ""},
      {"two blanks as the code", LookMissingCodeWarning, "(  )", ""},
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
      // The message after << is evaluated only when the expectation fails, that is, when there is
      // a warning, so an empty optional is never dereferenced.
      EXPECT_FALSE(warning) << *warning;
      continue;
    }
    // ASSERT rather than EXPECT, because the warning is dereferenced below. A failure leaves the
    // whole test, so later rows do not run.
    ASSERT_TRUE(warning);
    // Parts joined by "; " must all be there.
    std::string_view parts = c.warning;
    // Each part is searched from the start of the warning, so their order is not checked. `end` is
    // set in the body before the step uses it; the step then skips the part and its two-byte
    // separator.
    for (std::size_t end; !parts.empty(); parts.remove_prefix(std::min(end + 2, parts.size()))) {
      end = parts.find("; ");
      std::string part(parts.substr(0, end));
      EXPECT_NE(warning->find(part), std::string::npos) << *warning << "\nlacks: " << part;
      // The last part has no separator behind it. Without this break, npos + 2 would wrap round to
      // 1, and the loop would go on with the same part less its first byte.
      if (end == std::string_view::npos) break;
    }
  }
}

// A control block with its column line doubled: each later line slides down one place, so the
// delimiter is read as the missing code, the missing code as the output name, and the real output
// name is left over behind the six.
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
  // Number, text, pastTheEnd, accepted and value, in the order of the fields. Number 14 follows
  // directly on the last of the six.
  reading.lineAfter = {14, "Name of the output file: out.txt", false, false, {}};
  std::optional<std::string> warning = ShiftedLinesWarning(reading);
  ASSERT_TRUE(warning);
  EXPECT_NE(warning->find("line 11, read as the delimiter, is labelled \"List of columns to "
                          "extract\""),
            std::string::npos)
      << *warning;
  // Only the line after the six is out of place: a line too many at the end.
  for (int n = 0; n < kControlLineCount; ++n) {
    // Only the texts change, to a label that belongs to no control line. The line after keeps its
    // output-name label, so the warning can come from that line alone.
    reading.lines[static_cast<std::size_t>(n)].text = "x: y";
  }
  warning = ShiftedLinesWarning(reading);
  ASSERT_TRUE(warning);
  EXPECT_NE(warning->find("line 14, after the six control lines"), std::string::npos) << *warning;
  // A marker line behind the six is no control line too many, so nothing is left to warn of.
  reading.lineAfter.text = "=== EXPLANATIONS ===";
  EXPECT_FALSE(ShiftedLinesWarning(reading));
}

// Sorts a text by its outer bytes alone. In these rows, a letter, digit or hyphen at either end
// means a lost frame, even when both ends are equal, as in "x;x". Other ends are good when they
// pair up, as "(" with ")" or a bar with a bar, and a mismatch when they do not, as in ")NA(" or
// "(NA).".
TEST(Typos, TakeAnyFirstAndLastByteAsTheFrame) {
  const struct {
    const char* framed;
    FrameState state;
  } cases[] = {
      {"(;)", FrameState::kGood},       {"[;]", FrameState::kGood},
      {"{;}", FrameState::kGood},       {"<:>", FrameState::kGood},
      {"|;|", FrameState::kGood},       {"\"NA\"", FrameState::kGood},
      {"999", FrameState::kLost},       {"x;x", FrameState::kLost},
      {"-;-", FrameState::kLost},       {"NAN", FrameState::kLost},
      {"[n/a]", FrameState::kGood},     {"-999", FrameState::kLost},
      {"NA", FrameState::kLost},        {"n/a", FrameState::kLost},
      {"(NA", FrameState::kLost},       {"9;)", FrameState::kLost},
      {"(;]", FrameState::kMismatch},   {"[;)", FrameState::kMismatch},
      {"<NA}", FrameState::kMismatch},  {")NA(", FrameState::kMismatch},
      {"(NA).", FrameState::kMismatch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.framed);
    EXPECT_EQ(FrameOf(c.framed), c.state);
  }
}

// Mixed brackets do not change what is read, only draw a warning; matching pairs other than
// parentheses draw none.
TEST(Typos, WarnOfAFrameWhoseBracketsDiffer) {
  std::optional<std::string> warning = DelimiterWarning("(;]", ';');
  ASSERT_TRUE(warning);
  // The whole text is compared here, so any change of wording in this warning must be made in both
  // places.
  EXPECT_EQ(*warning,
            "the delimiter is read as \";\" (byte 59), the middle byte of \"(;]\", whose frame "
            "pairs \"(\" with \"]\": one bracket meets another kind. The first and the last byte "
            "are the frame, whatever they are. Write (;).");
  EXPECT_FALSE(DelimiterWarning("[;]", ';'));
  EXPECT_FALSE(DelimiterWarning("<:>", ':'));
  warning = MissingCodeWarning("(NA]", "NA");
  ASSERT_TRUE(warning);
  EXPECT_NE(warning->find("read as \"NA\" (2 bytes), whose frame pairs \"(\" with \"]\": one "
                          "bracket meets another kind"),
            std::string::npos)
      << *warning;
  EXPECT_NE(warning->find("Write (NA)."), std::string::npos) << *warning;
  EXPECT_FALSE(MissingCodeWarning("[n/a]", "n/a"));
}

// The code holds one ";", which splits a missing cell in two: "n/a" and "missing". With a TAB as
// the delimiter the same code stays one cell.
TEST(Typos, WarnOfAMissingCodeThatHoldsTheDelimiter) {
  std::optional<std::string> warning = CodeDelimiterWarning("n/a;missing", ';');
  ASSERT_TRUE(warning);
  EXPECT_EQ(*warning,
            "the missing code \"n/a;missing\" holds the delimiter, \";\" (byte 59): each missing "
            "cell becomes 2 cells of the output, so its lines have more cells than asked for. "
            "Write a code without it.");
  EXPECT_FALSE(CodeDelimiterWarning("n/a;missing", '\t'));
}

// Characters that show as a blank or as nothing, in every control line a
// run takes them from: named with their code, and the value without them.
TEST(Typos, NameInvisibleCharactersWithTheirCode) {
  // Holds what a run would have taken from the values below, since the warnings quote the result
  // as well as the value.
  ExtractionSettings settings;
  // The middle one of the three bytes E2 80 8B that encode the zero-width space.
  settings.delimiter = '\x80';
  // Split in two literals because a hex escape takes every hex digit that follows: in one literal,
  // the "A" would be read as part of the escape \xa0A.
  settings.missingCode =
      "N\xc2\xa0"
      "A";
  // The warnings are strings, not literals, because one is built with ByteName, whose words for a
  // byte above 0x7F are pinned below only outside Windows.
  const struct {
    const char* what;
    int index;
    std::string value;
    std::string warning;  // the whole warning; empty: none
  } cases[] = {
      {"a zero-width space as the delimiter", kDelimiterLine, "\xe2\x80\x8b",
       "the delimiter \"\xe2\x80\x8b\" holds the zero-width space \"\xe2\x80\x8b\" (U+200B), which "
       "does not show: a run takes its middle byte, " +
           ByteName('\x80') + ", as the delimiter. Write (;)."},
      {"a no-break space in the code", kMissingCodeLine,
       "(N\xc2\xa0"
       "A)",
       "the missing code \"(N\xc2\xa0"
       "A)\" holds the no-break space \"\xc2\xa0\" (U+00A0), which shows as a blank but is no "
       "space: a run writes \"N\xc2\xa0"
       "A\" (4 bytes) for each cell -99, those bytes too. Write (N A)."},
      {"a zero-width space in the output name", kOutputNameLine,
       "out\xe2\x80\x8b"
       ".txt",
       "the output name \"out\xe2\x80\x8b"
       ".txt\" holds the zero-width space \"\xe2\x80\x8b\" (U+200B), which does not show: a run "
       "creates a file whose name holds it. Write out.txt."},
      {"a letter beyond ASCII in the output name", kOutputNameLine, "M\xc3\xa4rz.txt", ""},
      {"a plain code", kMissingCodeLine, "(NA)", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The index matters because the consequence differs by control line: a middle byte as the
    // delimiter, extra bytes in each missing cell, or a file name that holds the character.
    std::optional<std::string> warning = InvisibleCharacterWarning(c.index, c.value, settings);
    if (c.warning.empty()) {
      EXPECT_FALSE(warning) << *warning;
    } else {
      ASSERT_TRUE(warning);
      EXPECT_EQ(*warning, c.warning);
    }
  }
#ifndef _WIN32
  EXPECT_EQ(ByteName('\x96'), "the byte 0x96");
#endif
  EXPECT_EQ(ByteName('\x01'), "the control character (U+0001)");
}

// kNone stands for two opposite outcomes: a true marker, such as "====", which needs no warning,
// and a line that is not close to one, such as "= CONTROL =" or an empty line.
TEST(Typos, TellALineThatLooksLikeTheMarkerButIsNone) {
  const struct {
    const char* line;
    NearMarker kind;
  } cases[] = {
      {"\xEF\xBB\xBF=== CONTROL LINES", NearMarker::kByteOrderMark},
      {"   === CONTROL LINES", NearMarker::kBlanksBefore},
      {"\t===", NearMarker::kBlanksBefore},
      {"= = = CONTROL LINES", NearMarker::kBlanksBetween},
      {"== CONTROL LINES ==", NearMarker::kTwo},
      {"==", NearMarker::kTwo},
      {"=== CONTROL LINES", NearMarker::kNone},
      {"====", NearMarker::kNone},
      {"= CONTROL =", NearMarker::kNone},
      {"NOTES", NearMarker::kNone},
      {"", NearMarker::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(NearMarkerOf(c.line), c.kind);
  }
}
