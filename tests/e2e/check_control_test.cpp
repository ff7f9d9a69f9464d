// End-to-end cases of control files that a run reads otherwise than most
// likely meant: each goes to the check and then to the run, and the
// check's verdict and words must fit what the run then does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/program_run.h"
#include "tests/test_support.h"

namespace {

// The example control file with each sample replaced, in order.
std::string ExampleWithEach(const std::vector<std::pair<std::string, std::string>>& changes) {
  std::string control = ExampleControlFile();
  for (const auto& [sample, replacement] : changes) {
    control.replace(control.find(sample), sample.size(), replacement);
  }
  return control;
}

// The example control file from its marker line on, after `before`.
std::string FromTheMarker(const std::string& before) {
  const std::string example = ExampleControlFile();
  return before + example.substr(example.find("====="));
}

const std::string kNoBreak = "\xc2\xa0";
const std::string kZeroWidth = "\xe2\x80\x8b";

}  // namespace

class EndToEndControl : public EndToEnd {};

TEST_F(EndToEndControl, TellsWhatARunReadsInTheControlLinesAndTheRunDoesIt) {
  const struct {
    const char* what;
    std::string control;
    int status;                      // of the check
    std::vector<std::string> lines;  // each a part of the check's report, unwrapped
    std::string never;               // what the check must not say; empty: no such text
    std::string runSays;             // a part of the run's console
    std::string outputHolds;         // a part of the run's output; empty: not looked at
  } cases[] = {
      // Frames whose two ends are the same letter, digit or hyphen.
      {"a code of three nines",
       ExampleWith("(?)", "999"),
       1,
       {"Missing:   \"9\" (1 byte)", "Warning: the missing code is read as \"9\" (1 byte)",
        "Write (999)."},
       "",
       "Extracted 14640 hours",
       "\t9\t"},
      {"a code NAN",
       ExampleWith("(?)", "NAN"),
       1,
       {"Missing:   \"A\" (1 byte)", "Write (NAN)."},
       "",
       "Extracted 14640 hours",
       "\tA\t"},
      {"a delimiter framed by letters",
       ExampleWith("(\t)", "x;x"),
       1,
       {"Delimiter: \";\" (byte 59)", "the middle byte of \"x;x\", whose frame looks lost"},
       "",
       "Extracted 14640 hours",
       "Date;Time;"},
      {"a delimiter framed by hyphens",
       ExampleWith("(\t)", "-;-"),
       1,
       {"the middle byte of \"-;-\", whose frame looks lost"},
       "",
       "Extracted 14640 hours",
       "Date;Time;"},
      {"a delimiter framed by bars",
       ExampleWith("(\t)", "|;|"),
       0,
       {"Delimiter: \";\" (byte 59)", "Result: no warning."},
       "",
       "Extracted 14640 hours",
       "Date;Time;"},
      // Blanks inside the frame of a code.
      {"a code with blanks inside its frame",
       ExampleWith("(?)", "( NA )"),
       1,
       {"Missing:   \" NA \" (4 bytes)",
        "the blanks inside its frame \"( NA )\" are part of the code", "Write (NA)."},
       "",
       "Extracted 14640 hours",
       "\t NA \t"},
      {"a code of one blank",
       ExampleWith("(?)", "( )"),
       0,
       {"Result: no warning."},
       "",
       "Extracted 14640 hours",
       ""},
      // A byte-order mark before the marker on line 1.
      {"a byte-order mark before the marker, and a later valid block",
       FromTheMarker("\xEF\xBB\xBF=== OLD\r\n"),
       1,
       {"Control file: Vantrimoleks.ini, control lines 3 to 8",
        "Warning: line 1: begins with a byte-order mark (the bytes EF BB BF that an editor "
        "writes before UTF-8) before its ===, so a run does not take it for the marker line: it "
        "takes line 2 for the marker line and reads lines 3 to 8 as the six control lines.",
        "Cure: save the file as ANSI, or as UTF-8 without a byte-order mark.",
        "Period:    2009-03-01 to 2010-10-31: 610 days, 14640 hours, years 2009 to 2010",
        "Columns:   19 output columns", "Output:    \"Morvela test extract.xl\", free",
        "  Morvela_2010_data.xls: 8761 lines of 8761"},
       "",
       "Extracted 14640 hours",
       ""},
      {"a byte-order mark before the marker, and no block after",
       FromTheMarker("\xEF\xBB\xBF"),
       2,
       {"Warning: line 1: begins with a byte-order mark",
        "it takes line 8 for the marker line and reads lines 9 to 14 as the six control lines.",
        "Error: line 9: read as the first day, a run stops with"},
       "Cure: a day",
       "Error in the ini-file: \r\nPress ENTER",
       ""},
      // Lines that look like the marker before the one a run takes.
      {"a marker of two =",
       ExampleWith("=============================== CONTROL", "== CONTROL"),
       2,
       {"Warning: line 7: \"== CONTROL LINES ===",
        "looks like the marker line, but it begins with two = only, and a run takes only a line "
        "whose first three bytes are ===: it takes line 14 for the marker line and reads lines "
        "15 to 20 as the six control lines.",
        "Cure: write === at the start of line 7.",
        "Error: line 15: read as the first day, a run stops with"},
       "Cure: a day",
       "Error in the ini-file: \r\nPress ENTER",
       ""},
      {"a marker with blanks between",
       ExampleWith("=============================== CONTROL", "= = = CONTROL"),
       2,
       {"Warning: line 7: \"= = = CONTROL LINES", "but blanks stand between its ="},
       "",
       "Error in the ini-file: \r\nPress ENTER",
       ""},
      {"a marker after blanks",
       ExampleWith("=============================== CONTROL", "   === CONTROL"),
       2,
       {"Warning: line 7: \"   === CONTROL LINES", "but blanks stand before its ==="},
       "",
       "Error in the ini-file: \r\nPress ENTER",
       ""},
      // A TAB delimiter with a TAB in the code.
      {"a TAB in the code of a TAB delimiter",
       ExampleWith("(?)", "(n\ta)"),
       1,
       {"the missing code \"n\ta\" holds the delimiter, TAB (byte 9)",
        "output cells of the period in Morvela_2009_data.xls hold the delimiter TAB (byte 9), "
        "the first at line "},
       "",
       "Extracted 14640 hours",
       "\tn\ta\t"},
      // Characters that show as a blank or as nothing.
      {"a no-break space inside a day",
       ExampleWith("20090301", "2009" + kNoBreak + "0301"),
       2,
       {"Error: line 8: a run stops with",
        "Cure: \"2009" + kNoBreak + "0301\" holds the no-break space \"" + kNoBreak +
            "\" (U+00A0), which shows as a blank but is no space; a day is written YYYYMMDD: "
            "write 20090301."},
       "",
       "Error in the ini-file: First day to extract YYYYMMDD: 2009" + kNoBreak + "0301",
       ""},
      {"a zero-width space inside a day",
       ExampleWith("20101031", "20101" + kZeroWidth + "031"),
       2,
       {"holds the zero-width space \"" + kZeroWidth +
        "\" (U+200B), which does not show; a day is written YYYYMMDD: write 20101031."},
       "",
       "Error in the ini-file:  Last day to extract YYYYMMDD: 20101" + kZeroWidth + "031",
       ""},
      {"a no-break space inside the code",
       ExampleWith("(?)", "(N" + kNoBreak + "A)"),
       1,
       {"Warning: the missing code \"(N" + kNoBreak + "A)\" holds the no-break space",
        "Write (N A)."},
       "",
       "Extracted 14640 hours",
       "\tN" + kNoBreak + "A\t"},
      {"a zero-width space in the output name",
       ExampleWith(kOutputName, "out" + kZeroWidth + ".txt"),
       1,
       {"Warning: the output name \"out" + kZeroWidth + ".txt\" holds the zero-width space",
        "a run creates a file whose name holds it. Write out.txt."},
       "",
       "Extracted 14640 hours",
       ""},
      // Letters among the digits of the column list, and two full stops.
      {"a letter O among digits",
       ExampleWith("1-4, 33-20, 34", "1O"),
       1,
       {"Columns:   1 output column",
        "the letter \"O\" (U+004F), most likely the digit 0, is dropped. Write 10."},
       "",
       "Extracted 14640 hours",
       ""},
      {"a letter l among digits",
       ExampleWith("1-4, 33-20, 34", "1l, 2"),
       1,
       {"the letter \"l\" (U+006C), most likely the digit 1, is dropped. Write 11, 2."},
       "",
       "Extracted 14640 hours",
       ""},
      {"two full stops",
       ExampleWith("1-4, 33-20, 34", "1..4"),
       1,
       {"the two full stops \"..\" (U+002E) are dropped. Write 1-4."},
       "",
       "Extracted 14640 hours",
       ""},
      {"digits alone",
       ExampleWith("1-4, 33-20, 34", "10, 11"),
       0,
       {"Result: no warning."},
       "",
       "Extracted 14640 hours",
       ""},
      // Days that the calendar lacks, and days swapped.
      {"a day the calendar lacks",
       ExampleWith("20090301", "20090229"),
       2,
       {"Error: line 8: 20090229 is no date of the calendar; a run stops with",
        "Cure: a day is written YYYYMMDD, and 20090229 is no day of the calendar: the days "
        "around it are 20090228 and 20090301."},
       "",
       kRunning + "Error in the ini-file: 20090229\r\n",
       ""},
      {"a first day after the last",
       ExampleWithEach({{"20101031", "DAY"}, {"20090301", "20101031"}, {"DAY", "20090301"}}),
       2,
       {"Error: line 9: a run stops with",
        "Cure: the last day comes before the first day, 20101031: swap them, 20090301 as the "
        "first day and 20101031 as the last, or write a last day from 20101031 on."},
       "",
       "Error in the ini-file:  Last day to extract YYYYMMDD: 20090301\r\n",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    WriteYears(2009, 2010);
    WriteBytes("Vantrimoleks.ini", c.control);
    ProgramRun check = RunProgramIn(folder.path(), CheckOptions());
    const std::string said = Unwrapped(check.console);
    EXPECT_EQ(check.status, c.status) << check.console;
    for (const std::string& line : c.lines) {
      EXPECT_NE(said.find(line), std::string::npos) << "lacks: " << line << "\n" << check.console;
    }
    if (!c.never.empty()) {
      EXPECT_EQ(said.find(c.never), std::string::npos) << check.console;
    }
    // Then the run: it extracts where the check said 0 or 1, and stops or
    // fails where it said 2, as the check told.
    ProgramRun run = RunProgramIn(folder.path(), InputOf("\n"));
    EXPECT_EQ(run.console.find("Extracted ") != std::string::npos, c.status != 2) << run.console;
    EXPECT_NE(run.console.find(c.runSays), std::string::npos) << "lacks: " << c.runSays << "\n"
                                                              << run.console;
    if (!c.outputHolds.empty()) {
      EXPECT_NE(ReadBytes(kOutputName).find(c.outputHolds), std::string::npos) << c.outputHolds;
    }
  }
}
