// End-to-end cases of vantrimoleks-check: control files and data folders,
// each with the report lines and the exit status it must give, and a check
// that leaves the folder as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/file.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/program_run.h"
#include "tests/test_support.h"

namespace {

// The lines of a data file, without their CR LF.
std::vector<std::string> LinesOf(const std::string& name) {
  // Needs a CR LF after every line, the last one included, because the next start is computed from
  // the line end that was found. An empty file gives no lines.
  std::string bytes = ReadBytes(name);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find("\r\n", at);
    lines.push_back(bytes.substr(at, end - at));
    // Past the CR and the LF. After the last line `at` equals the size, so no empty line is added
    // at the end: "a\r\nb\r\n" gives "a" and "b".
    at = end + 2;
  }
  return lines;
}

void WriteLines(const std::string& name, const std::vector<std::string>& lines) {
  std::string bytes;
  // The inverse of LinesOf: each line gets its CR LF back, so lines that an edit leaves alone
  // return to the file byte for byte.
  for (const std::string& line : lines) bytes += line + "\r\n";
  WriteBytes(name, bytes);
}

// Changes every line of a data file.
void EditLines(const std::string& name,
               const std::function<void(std::vector<std::string>&)>& edit) {
  // The edit is handed all lines at once, with the header at index 0, so it can also insert lines
  // or cut some off, which moves the line count that the check reports.
  std::vector<std::string> lines = LinesOf(name);
  edit(lines);
  WriteLines(name, lines);
}

// The example control file with each sample replaced, in order.
std::string ExampleWithAll(const std::vector<std::pair<std::string, std::string>>& changes) {
  std::string control = ExampleControlFile();
  for (const auto& [sample, replacement] : changes) {
    control.replace(control.find(sample), sample.size(), replacement);
  }
  return control;
}

// A column list of the example replaced by `list`.
std::string WithColumns(const std::string& list) { return ExampleWith("1-4, 33-20, 34", list); }

// The example control file in UTF-16, little-endian, with its byte-order
// mark, as an editor saves "Unicode".
std::string InUtf16(const std::string& text) {
  std::string wide = "\xFF\xFE";
  for (char c : text) wide += std::string(1, c) + '\0';
  return wide;
}

// The two years that the example's period, 2009-03-01 to 2010-10-31, reaches into. The first one
// gives the header that the later one is compared with.
const std::string k2009 = "Morvela_2009_data.xls";
const std::string k2010 = "Morvela_2010_data.xls";
// "Vantrimoleks.ini.αντίγραφο" (a copy), in UTF-8: beyond code page 1252.
const std::string kGreekCopy =
    "Vantrimoleks.ini.\xce\xb1\xce\xbd\xcf\x84\xce\xaf\xce\xb3\xcf\x81\xce\xb1\xcf\x86"
    "\xce\xbf";

}  // namespace

// Adds nothing to the fixture. The name of its own makes these tests a separate suite, which can
// be picked with a filter such as EndToEndCheck.*.
class EndToEndCheck : public EndToEnd {};

TEST_F(EndToEndCheck, ReportsWhatARunWouldDoAndWarnsOfTypos) {
  const std::string example = ExampleControlFile();
  // Windows forbids " and ? in names: a run would fail to create such an output.
  const bool windows = ProgramIsWindowsBuild();
  std::string extraLine = ExampleWith("34\r\n", "34\r\n   List of columns to extract: 5-8\r\n");
  struct Case {
    const char* what;
    std::string control;             // none: no control file
    std::function<void()> data;      // after the 2009 and 2010 files are written
    std::vector<std::string> lines;  // each a part of one line of the report
    int status;
  } cases[] = {
      {"a clean folder",
       example,
       [] {},
       {"Control file: Vantrimoleks.ini, control lines 8 to 13",
        "Period:    2009-03-01 to 2010-10-31: 610 days, 14640 hours, years 2009 to 2010",
        "Columns:   19 output columns, named by the header of Morvela_2009_data.xls",
        "     33  Var033", "Delimiter: TAB (byte 9)", "Missing:   \"?\" (1 byte)",
        "Output:    \"Morvela test extract.xl\", free",
        "  Morvela_2009_data.xls: 8761 lines of 8761, 40 cells",
        "  Morvela_2010_data.xls: 8761 lines of 8761, 40 cells, header as in 2009",
        "Result: no warning. A run would extract 14640 hours into \"Morvela test extract.xl\"."},
       0},
      {"blanks between columns",
       ExampleWith("1-4, 33-20, 34", "1 2 3"),
       [] {},
       {"Warning: the column list \"1 2 3\" is read as \"123\"", "Write 1, 2, 3.",
        "Warning: column 123 lies past the 40 cells"},
       1},
      {"semicolons between columns",
       ExampleWith("1-4, 33-20, 34", "1;2;3"),
       [] {},
       {"\"1;2;3\" is read as \"123\""},
       1},
      {"a dot after a range",
       ExampleWith("1-4, 33-20, 34", "1-4. 7"),
       [] {},
       {"\"1-4. 7\" is read as \"1-47\"", "Write 1-4, 7.", "columns 41 to 47 lie past"},
       1},
      {"two dots",
       ExampleWith("1-4, 33-20, 34", "1..4"),
       [] {},
       {"\"1..4\" is read as \"14\"", "Write 1-4.", "Columns:   1 output column"},
       1},
      {"names instead of numbers",
       ExampleWith("1-4, 33-20, 34", "Date, T_air"),
       [] {},
       {"Columns:   0 output columns", "gives no column: every output line is empty"},
       1},
      {"a colon", ExampleWith("1-4, 33-20, 34", "1:4"), [] {}, {"\"1:4\" is read as \"14\""}, 1},
      {"columns past the data",
       ExampleWith("1-4, 33-20, 34", "41-45"),
       [] {},
       {"Warning: columns 41 to 45 lie past the 40 cells of the header of "
        "Morvela_2009_data.xls: they give empty cells",
        "     41  (past the header)"},
       1},
      {"two commas in the column list",
       ExampleWith("1-4, 33-20, 34", "1-4,, 7"),
       [] {},
       {"Columns:   4 output columns",
        "Warning: the column list \"1-4,, 7\" ends at its empty item, between two commas: a "
        "run reads \"1-4\" and drops \"7\". Write 1-4,7."},
       1},
      {"a word as delimiter",
       ExampleWith("(\t)", "tab"),
       [] {},
       {"Delimiter: the letter a (byte 97)", "Warning: the delimiter is read as the letter a"},
       1},
      {"a word in capitals", ExampleWith("(\t)", "TAB"), [] {}, {"Delimiter: the letter A"}, 1},
      {"a code without its frame",
       ExampleWith("(?)", "-999"),
       [] {},
       {"Missing:   \"99\" (2 bytes)", "Warning: the missing code is read as \"99\"",
        "Write (-999)."},
       1},
      {"a comment after the code",
       ExampleWith("(?)", "(NA) # for R"),
       [] {},
       {"Missing:   \"NA) # for \" (10 bytes)", "Write (NA) with nothing after it"},
       1},
      {"quotes around the output name",
       ExampleWith("Morvela test extract.xl", "\"out.csv\""),
       [] {},
       {"Output:    \"\"out.csv\"\", ", "Warning: the quotes of the output name"},
       windows ? 2 : 1},
      {"an output in a folder that is not there",
       ExampleWith("Morvela test extract.xl", "results/out.csv"),
       [] {},
       {"Output:    \"results/out.csv\", free",
        "Error: a run fails when it creates the output with \"EInOutError : Invalid filename\", "
        "since there is no folder \"" +
            std::string(windows ? "" : "results\".")},
       2},
      {"a data file as output",
       ExampleWith("Morvela test extract.xl", "Morvela_2013_data.xls"),
       [] {},
       {"is that of the data file of 2013"},
       1},
      {"the first year's data file as output",
       ExampleWith("Morvela test extract.xl", "Morvela_2004_data.xls"),
       [] {},
       {"Warning: the output name Morvela_2004_data.xls is that of the data file of 2004"},
       1},
      {"the last year's data file as output",
       ExampleWith("Morvela test extract.xl", "Morvela_2014_data.xls"),
       [] {},
       {"Warning: the output name Morvela_2014_data.xls is that of the data file of 2014"},
       1},
      {"one extra line in the control block",
       extraLine,
       [] {},
       {"Warning: line 11, read as the delimiter, is labelled \"List of columns to extract\"",
        "Delimiter: \"-\" (byte 45)", "Missing:   \"\t\" (1 byte)", "Output:    \"(?)\", ",
        "Warning: the parentheses of the output name (?)"},
       windows ? 2 : 1},
      {"a duplicated line in 2009",
       example,
       [] { EditLines(k2009, [](auto& lines) { lines.insert(lines.begin() + 100, lines[100]); }); },
       {"  Morvela_2009_data.xls: 8761 lines and more of 8761",
        "Warning: Morvela_2009_data.xls has more lines than its header and 8760 hours: a run "
        "takes the lines in order"},
       1},
      {"a dot as the delimiter, which the numbers hold",
       ExampleWith("(\t)", "(.)"),
       [] {},
       {"output cells of the period in Morvela_2009_data.xls hold the delimiter \".\" (byte "
        "46), the first at line 1418, column ",
        "Choose a delimiter that no cell holds"},
       1},
      {"a missing code that holds the delimiter",
       ExampleWith("(\t)", "(;)").replace(example.find("(?)"), 3, "(n/a;missing)"),
       [] {},
       {"output cells of the period in Morvela_2010_data.xls hold the delimiter \";\" (byte 59), "
        "the first at line 4, column 23: \"n/a;missing\", the missing code that a cell -99 "
        "becomes"},
       1},
      {"lines that end in CR CR LF",
       example,
       [] {
         std::string bytes = ReadBytes(k2010), doubled;
         for (char byte : bytes)
           doubled += byte == '\r' ? std::string("\r\r") : std::string(1, byte);
         WriteBytes(k2010, doubled);
       },
       {"  Morvela_2010_data.xls: 8761 lines and more of 8761, 40 cells",
        "Warning: Morvela_2010_data.xls has more lines than its header and 8760 hours: its lines "
        "end in CR CR LF"},
       1},
      {"one line fewer",
       example,
       [] { EditLines(k2009, [](auto& lines) { lines.pop_back(); }); },
       {"  Morvela_2009_data.xls: 8760 lines of 8761",
        "Warning: Morvela_2009_data.xls has 1 line fewer than its header and 8760 hours"},
       1},
      {"a cell fewer and a cell more late in the year",
       example,
       [] {
         EditLines(k2010, [](auto& lines) {
           lines[6000].erase(lines[6000].rfind('\t'));
           lines[7000] += "\t1";
         });
       },
       {"Warning: line 6001 of Morvela_2010_data.xls has 39 cells, its header 40"},
       1},
      {"a byte 26 as the last byte",
       example,
       [] { WriteBytes(k2010, ReadBytes(k2010) + "\x1a"); },
       {"  Morvela_2010_data.xls: 8761 lines of 8761, 40 cells, header as in 2009\r\n",
        "Result: no warning."},
       0},
      {"a last line that ends in a lone CR",
       example,
       [] {
         std::string bytes = ReadBytes(k2010);
         WriteBytes(k2010, bytes.substr(0, bytes.size() - 1));
       },
       {"  Morvela_2010_data.xls: 8761 lines of 8761, 40 cells, header as in 2009\r\n",
        "Result: no warning."},
       0},
      {"a column inserted into 2010",
       example,
       [] {
         EditLines(k2010, [](auto& lines) {
           for (std::string& line : lines) line.insert(line.find('\t'), "\tPressure");
         });
       },
       {"  Morvela_2010_data.xls: 8761 lines of 8761, 41 cells, another header",
        "Warning: the header of Morvela_2010_data.xls differs from that of 2009 from cell 2 on "
        "(\"Pressure\" there, \"Time\" in 2009)"},
       1},
      {"a changed header",
       example,
       [] { EditLines(k2010, [](auto& lines) { lines[0].replace(0, 4, "Day"); }); },
       {"another header", "from cell 1 on (\"Day\" there, \"Date\" in 2009)"},
       1},
      {"a short year",
       example,
       [] { EditLines(k2010, [](auto& lines) { lines.resize(8000); }); },
       {"  Morvela_2010_data.xls: 8000 lines of 8761",
        "has 761 lines fewer than its header and 8760 hours"},
       1},
      {"a missing year",
       example,
       [] { std::filesystem::remove(k2010); },
       {"  Morvela_2010_data.xls: missing", "Error: Morvela_2010_data.xls is missing",
        "Result: 1 error, 0 warnings. A run would stop or fail."},
       2},
      {"a byte 26 inside",
       example,
       [] { EditLines(k2010, [](auto& lines) { lines[5000] += '\x1a'; }); },
       {"Warning: Morvela_2010_data.xls has a byte 26 (Ctrl-Z) at byte"},
       1},
      {"no line end at the end",
       example,
       [] {
         std::string bytes = ReadBytes(k2010);
         WriteBytes(k2010, bytes.substr(0, bytes.size() - 2));
       },
       {"8761 lines of 8761, 40 cells, header as in 2009, last line without a line end",
        "Result: no warning."},
       0},
      {"a taken output name",
       example,
       [] { WriteBytes(kOutputName, ""); },
       {"Error: line 13: a run stops with",
        "    Error in the ini-file: this name is used, change name or delete the old file!",
        "Output:    \"Morvela test extract.xl\", taken"},
       2},
      {"an empty column list",
       ExampleWith("1-4, 33-20, 34", ""),
       [] {},
       {"Error: line 10: a run stops with",
        "    Error in the ini-file:    List of columns to extract: ",
        "  Morvela_2009_data.xls: 8761 lines of 8761"},
       2},
      {"an illegal column",
       ExampleWith("1-4, 33-20, 34", "1-400"),
       [] {},
       {"Error: line 10: a run stops with",
        "    Error in the ini-file: illegal subrange in the variable list"},
       2},
      {"a bad first day and a bad delimiter",
       ExampleWith("(\t)", "(;;)").replace(example.find("20090301"), 8, "2009031"),
       [] {},
       {"Error: line 8: a run stops with",
        "    Error in the ini-file: First day to extract YYYYMMDD: 2009031",
        "Error: line 11: once that is mended, a run stops with",
        "    Error in the ini-file: Delimiter in the output table: (;;)"},
       2},
      {"no calendar date",
       ExampleWith("20101031", "20100231"),
       [] {},
       {"Error: line 9: 20100231 is no date of the calendar; a run stops with",
        "    Error in the ini-file: 20100231", "  Morvela_2010_data.xls: 8761 lines"},
       2},
      {"a blank line after the marker",
       ExampleWith("CONTROL LINES ===============================\r\n",
                   "CONTROL LINES ===============================\r\n\r\n"),
       [] {},
       {"Error: line 8: a run stops with", "    Error in the ini-file: ",
        "    (line 8 is empty: the six control lines follow the === line without a line "
        "between)"},
       2},
      {"no control block",
       "20090301\r\n",
       [] {},
       {"Error: a run stops with", "    Error in the ini-file: no === line in the ini-file"},
       2},
      {"no control file",
       "",
       [] { WriteBytes("Vantrimoleks.ini.txt", ExampleControlFile()); },
       {"Control file: Vantrimoleks.ini is not in this folder.",
        "Error: a run would write an example control file Vantrimoleks.ini here and stop.",
        "There is \"Vantrimoleks.ini.txt\": name it Vantrimoleks.ini"},
       2},
      // Typos that give a wrong table with status 0 unless warned of.
      {"an en dash",
       WithColumns("1\xe2\x80\x93"
                   "4, 6"),
       [] {},
       {"Warning: the column list \"1\xe2\x80\x93"
        "4, 6\" is read as \"14,6\": only digits, "
        "commas and hyphens count, so the en dash \"\xe2\x80\x93\" (U+2013) is dropped. Write "
        "1-4, 6."},
       1},
      {"an em dash",
       WithColumns("1\xe2\x80\x94"
                   "4"),
       [] {},
       {"the em dash \"\xe2\x80\x94\" (U+2014) is dropped. Write 1-4."},
       1},
      {"a minus sign",
       WithColumns("1\xe2\x88\x92"
                   "4"),
       [] {},
       {"the minus sign \"\xe2\x88\x92\" (U+2212) is dropped. Write 1-4."},
       1},
      {"a hyphen of Unicode",
       WithColumns("1\xe2\x80\x90"
                   "4"),
       [] {},
       {"the hyphen \"\xe2\x80\x90\" (U+2010) is dropped. Write 1-4."},
       1},
      {"a full-width comma",
       WithColumns("1\xef\xbc\x8c"
                   "6"),
       [] {},
       {"is read as \"16\"",
        "the full-width comma \"\xef\xbc\x8c\" (U+FF0C) is dropped. Write 1, 6."},
       1},
      {"an ideographic comma",
       WithColumns("1\xe3\x80\x81"
                   "6"),
       [] {},
       {"the ideographic comma \"\xe3\x80\x81\" (U+3001) is dropped. Write 1, 6."},
       1},
      {"a slash",
       WithColumns("1/2"),
       [] {},
       {"the slash \"/\" (U+002F) is dropped. Write 1, 2."},
       1},
      {"a plus sign", WithColumns("1+2"), [] {}, {"the plus sign \"+\" (U+002B) is dropped"}, 1},
      {"an underscore", WithColumns("1_2"), [] {}, {"the underscore \"_\" (U+005F) is dropped"}, 1},
      {"a vertical bar",
       WithColumns("1|2"),
       [] {},
       {"the vertical bar \"|\" (U+007C) is dropped"},
       1},
      {"a no-break space",
       WithColumns("1\xc2\xa0"
                   "2"),
       [] {},
       {"the no-break space \"\xc2\xa0\" (U+00A0) is dropped. Write 1, 2."},
       1},
      {"a name of the header",
       WithColumns("T_air_10m"),
       [] {},
       {"T_air_10m is column 6 of Morvela_2009_data.xls: write 6."},
       1},
      {"a missing code that holds the delimiter",
       ExampleWithAll({{"(\t)", "(;)"}, {"(?)", "(n/a;missing)"}}),
       [] {},
       {"Warning: the missing code \"n/a;missing\" holds the delimiter, \";\" (byte 59): each "
        "missing cell becomes 2 cells"},
       1},
      {"a blank inside a date",
       ExampleWith("20090301", "2009 107"),
       [] {},
       {"Period:    \"2009 107\" (read as 2009-01-07)",
        "Warning: the first day \"2009 107\" holds a space (byte 32), which a run reads past: "
        "it is read as 2009-01-07. Write 20090107 if that is the day you mean"},
       1},
      {"a frame whose brackets differ",
       ExampleWith("(\t)", "(;]"),
       [] {},
       {"whose frame pairs \"(\" with \"]\": one bracket meets another kind"},
       1},
      {"a frame of square brackets",
       ExampleWithAll({{"(\t)", "[;]"}, {"(?)", "[n/a]"}}),
       [] {},
       {"Delimiter: \";\" (byte 59)", "Missing:   \"n/a\" (3 bytes)", "Result: no warning."},
       0},
      // Refused values, each with a cure.
      {"a date with hyphens",
       ExampleWith("20090301", "2009-03-01"),
       [] {},
       {"    Error in the ini-file: First day to extract YYYYMMDD: 2009-03-01\r\n"
        "     Cure: a day is written YYYYMMDD: write 20090301.\r\n"},
       2},
      {"a date with dots",
       ExampleWith("20090301", "01.03.2009"),
       [] {},
       {"Cure: a day is written YYYYMMDD: write 20090301."},
       2},
      // The days at the ends of the data, and a last day that is the first,
      // lie inside them.
      {"the first day of the data with hyphens",
       ExampleWith("20090301", "2004-01-01"),
       [] {},
       {"    Error in the ini-file: First day to extract YYYYMMDD: 2004-01-01\r\n"
        "     Cure: a day is written YYYYMMDD: write 20040101.\r\n"},
       2},
      {"the last day of the data with hyphens",
       ExampleWithAll({{"20090301", "20140101"}, {"20101031", "2014-12-31"}}),
       [] {},
       {"    Error in the ini-file:  Last day to extract YYYYMMDD: 2014-12-31\r\n"
        "     Cure: a day is written YYYYMMDD: write 20141231.\r\n"},
       2},
      {"a last day with hyphens that is the first day",
       ExampleWith("20101031", "2009-03-01"),
       [] {},
       {"    Error in the ini-file:  Last day to extract YYYYMMDD: 2009-03-01\r\n"
        "     Cure: a day is written YYYYMMDD: write 20090301.\r\n"},
       2},
      {"a delimiter as a word",
       ExampleWith("(\t)", "(tab)"),
       [] {},
       {"Cure: a word does not name a delimiter: write \"(\", a TAB, \")\" for a TAB."},
       2},
      {"comma as a word",
       ExampleWith("(\t)", "comma"),
       [] {},
       {"Cure: a word does not name a delimiter: write (,)."},
       2},
      {"a missing code without a frame",
       ExampleWith("(?)", "?"),
       [] {},
       {"Cure: the code stands between a frame, whose bytes are not part of it: write (?)."},
       2},
      {"a column past 333",
       WithColumns("1-4, 400"),
       [] {},
       {"Cure: column 400 lies outside the 333 cells a data line can have: write columns from "
        "1 to 333.",
        "Columns:   \"1-4, 400\", refused"},
       2},
      {"10001 columns",
       WithColumns("1-333, 1-333, 1-333, 1-333, 1-333, 1-333, 1-333, 1-333, "
                   "1-333, 1-333, 1-333, 1-333, 1-333, 1-333, 1-333, 1-333, "
                   "1-333, 1-333, 1-333, 1-333, 1-333, 1-333, 1-333, 1-333, "
                   "1-333, 1-333, 1-333, 1-333, 1-333, 1-333, 1-11"),
       [] {},
       {"Cure: the list gives 10001 columns, more than the 10000 a run takes"},
       2},
      {"a name alone, which leaves no column",
       WithColumns("Time"),
       [] {},
       {"    Error in the ini-file:    List of columns to extract: Time\r\n"
        "     Cure: Time is column 2 of Morvela_2009_data.xls: write 2.\r\n"},
       2},
      {"an output name of 256 bytes",
       ExampleWith(kOutputName, std::string(256, 'n')),
       [] {},
       {"Cure: the name has 256 bytes, more than the 255 a run takes: write a shorter name."},
       2},
      {"a dash in a refused list, told under Columns",
       WithColumns("1\xe2\x80\x93"
                   "4, 400"),
       [] {},
       {"Columns:   \"1\xe2\x80\x93"
        "4, 400\", refused\r\n  Warning: the column list"},
       2},
      // The control file's encoding, and the control file as a folder.
      {"a byte-order mark before the marker",
       "\xEF\xBB\xBF" + example.substr(example.find("=====")),
       [] {},
       {"Warning: line 1: begins with a byte-order mark (the bytes EF BB BF that an editor "
        "writes before UTF-8) before its ===",
        "Cure: save the file as ANSI, or as UTF-8 without a byte-order mark.",
        "Error: line 9: read as the first day, a run stops with"},
       2},
      {"a byte-order mark before the marker, and a later block",
       "\xEF\xBB\xBF=== OLD\r\n" + example.substr(example.find("=====")),
       [] {},
       {"Warning: line 1: begins with a byte-order mark",
        "it takes line 2 for the marker line and reads lines 3 to 8 as the six control lines.",
        "Result: 0 errors, 1 warning."},
       1},
      {"UTF-16",
       InUtf16(example),
       [] {},
       {"Error: the control file is written in UTF-16", "Save the file as ANSI or UTF-8.",
        "Result: 1 error, 0 warnings."},
       2},
      {"a folder as control file",
       "",
       [] { std::filesystem::create_directory("Vantrimoleks.ini"); },
       {"Control file: Vantrimoleks.ini is a folder.",
        "Error: a run takes it for a missing control file: it tries to write the example control "
        "file Vantrimoleks.ini there and fails with \"EInOutError : Access denied\""},
       2},
      // Data files elsewhere or under another name.
      {"the data files in a subfolder",
       example,
       [] {
         std::filesystem::create_directory("data");
         std::filesystem::rename(k2009, "data/" + k2009);
         std::filesystem::rename(k2010, "data/" + k2010);
       },
       {"    The folder \"data\" here holds Morvela_2009_data.xls: run the check and the\r\n",
        "  Morvela_2009_data.xls: missing"},
       2},
      {"a data file with .txt after .xls",
       example,
       [] { std::filesystem::rename(k2010, k2010 + ".txt"); },
       {"    There is \"Morvela_2010_data.xls.txt\", with .txt after .xls, which"},
       2},
      {"a data file as .csv",
       example,
       [] { std::filesystem::rename(k2010, "Morvela_2010_data.csv"); },
       {"    There is \"Morvela_2010_data.csv\", a .csv file: name it\r\n"},
       2},
      {"a data file without _data",
       example,
       [] { std::filesystem::rename(k2010, "Morvela_2010.xls"); },
       {"    There is \"Morvela_2010.xls\", without _data: name it Morvela_2010_data.xls."},
       2},
      // Behaviours each held by a row of their own.
      {"a period that holds no hour",
       ExampleWithAll({{"20090301", "20090310"}, {"20101031", "2009x301"}}),
       [] {},
       {"0 days, 0 hours, year 2009",
        "Warning: the period holds no hour: a run writes only the header line."},
       1},
      {"the last column of the header",
       WithColumns("39-40"),
       [] {},
       {"     40  Var040           1.9 % missing\r\n", "Result: no warning."},
       0},
      // With another delimiter than a TAB the cells are split apart from the
      // figures: the last cell of a line is present, and is searched for the
      // delimiter.
      {"a delimiter other than TAB, in the last column, which holds no -99",
       ExampleWithAll({{"(\t)", "(;)"}, {"1-4, 33-20, 34", "39-40"}}),
       [] {
         for (const std::string& name : {k2009, k2010}) {
           EditLines(name, [&](auto& lines) {
             for (std::size_t n = 1; n < lines.size(); ++n) {
               std::string& line = lines[n];
               const std::size_t last = line.rfind('\t') + 1;
               if (line.compare(last, std::string::npos, "-99") == 0) line.replace(last, 3, "7");
             }
             if (name == k2009)
               lines[2000].replace(lines[2000].rfind('\t') + 1, std::string::npos, "1;5");
           });
         }
       },
       {"     40  Var040           0.0 % missing\r\n",
        "Warning: 1 output cell of the period in Morvela_2009_data.xls holds the delimiter \";\" "
        "(byte 59), the first at line 2001, column 40: \"1;5\""},
       1},
      {"a header of one cell",
       WithColumns("1"),
       [] {
         for (const std::string& name : {k2009, k2010}) {
           EditLines(name, [](auto& lines) {
             for (std::string& line : lines) line = line.substr(0, line.find('\t'));
           });
         }
       },
       {"  Morvela_2009_data.xls: 8761 lines of 8761, 1 cell\r\n"},
       0},
      {"a first day that is no date",
       ExampleWith("20090301", "20090231"),
       [] {},
       {"    after it has created the output, which it leaves empty: its header line was\r\n"
        "    less than one block of 256 bytes.\r\n"},
       2},
      // A name of the folder comes in the bytes that name it again: on
      // Windows in the ANSI code page (1252 under wine) where it has every
      // character, else in UTF-8.
      {"a copy of the control file named in Greek",
       "",
       [] { WriteBytes(kGreekCopy, ExampleControlFile()); },
       {"There is \"" + kGreekCopy + "\": name it Vantrimoleks.ini"},
       2},
      {"a copy of the control file named in German",
       "",
       [] { WriteBytes("Vantrimoleks.ini (M\xc3\xa4rz)", ExampleControlFile()); },
       {std::string("There is \"Vantrimoleks.ini (M") + (windows ? "\xe4" : "\xc3\xa4") +
        "rz)\": name it Vantrimoleks.ini"},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    WriteYears(2009, 2010);
    if (!c.control.empty()) WriteBytes("Vantrimoleks.ini", c.control);
    c.data();
    ProgramRun run = RunProgramIn(folder.path(), CheckOptions());
    EXPECT_EQ(run.status, c.status) << run.console;
    for (const std::string& line : c.lines) {
      EXPECT_NE(Unwrapped(run.console).find(line), std::string::npos) << "lacks: " << line << "\n"
                                                                      << run.console;
    }
    // Then the run: it extracts where the check said 0 or 1, and stops or
    // fails where it said 2.
    ProgramRun after = RunProgramIn(folder.path(), InputOf("\n"));
    EXPECT_EQ(after.console.find("Extracted ") != std::string::npos, c.status != 2)
        << after.console;
  }
}

TEST_F(EndToEndCheck, FindsAnOutputNameTakenOrFreeAsARunDoes) {
  // The control file names "März.txt" in UTF-8 or in the ANSI code page
  // (1252 under wine); the folder holds a file or a folder of that name,
  // written here in UTF-8, as wine keeps the names of Windows. Windows
  // takes both spellings for one name, POSIX the bytes; the check must
  // tell what a run then does.
  const bool windows = ProgramIsWindowsBuild();
  const std::string utf8 = "M\xc3\xa4rz.txt";
  const std::string ansi = "M\xe4rz.txt";
  const std::string longFolder(40, 'f');
  const std::string longName = longFolder + "/" + std::string(200, 'n') + "\xc3\xa4.txt";
  ASSERT_GT(ProgramFolder(folder_.path()).size() + 1 + longName.size(), 260u);
  struct Case {
    const char* what;
    std::string name;    // as the control file holds it
    std::string onDisk;  // what the folder holds, in UTF-8; none when empty
    bool folder;         // that is a folder, not a file
    std::string state;   // as the report's output line gives it
    int status;
  } cases[] = {
      {"UTF-8, free", utf8, "", false, "free", 0},
      {"UTF-8, a file there", utf8, utf8, false, "taken: a file has that name", 2},
      {"UTF-8, a folder there", utf8, utf8, true, "taken by a folder", 2},
      {"ANSI, a file there", ansi, utf8, false, windows ? "taken: a file has that name" : "free",
       windows ? 2 : 0},
      {"ANSI, a folder there", ansi, utf8, true, windows ? "taken by a folder" : "free",
       windows ? 2 : 0},
      {"a stream of a file there", utf8 + ":x", utf8, false,
       windows ? "a name the system refuses" : "free", windows ? 2 : 0},
      {"free, its full path past MAX_PATH", longName, "", false, "free", 0},
  };
  WriteYears(2009, 2010);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::create_directory(longFolder);
    if (!c.onDisk.empty()) {
      if (c.folder) {
        std::filesystem::create_directory(c.onDisk);
      } else {
        WriteBytes(c.onDisk, "old");
      }
    }
    WriteBytes("Vantrimoleks.ini", ExampleWith(kOutputName, c.name));
    ProgramRun check = RunProgramIn(folder_.path(), CheckOptions());
    EXPECT_EQ(check.status, c.status) << check.console;
    // Where names are bytes, a byte that is no UTF-8 shows as \xNN.
    std::string shown = !windows && c.name == ansi ? "M\\xE4rz.txt" : c.name;
    std::string line = "\r\nOutput:    \"" + shown + "\", " + c.state;
    EXPECT_NE(check.console.find(line), std::string::npos) << "lacks: " << line << "\n"
                                                           << check.console;
    // A run extracts exactly where the check found the name free.
    ProgramRun run = Run();
    EXPECT_EQ(run.console.find("Extracted 14640 hours") != std::string::npos, c.state == "free")
        << run.console;
    std::vector<std::filesystem::path> made;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      if (entry.path().filename().string().compare(0, 8, "Morvela_") != 0) {
        made.push_back(entry.path());
      }
    }
    for (const auto& path : made) std::filesystem::remove_all(path);
  }
}

TEST_F(EndToEndCheck, ReportsWhatOnlyAPosixSystemHas) {
  if (ProgramIsWindowsBuild()) GTEST_SKIP() << "names differ in letter case only on POSIX";
  WriteYears(2009, 2009);
  // Differs from the expected name only in the case of its first letter and its extension, which
  // is enough to make it another file here.
  std::filesystem::rename(k2009, "morvela_2009_data.XLS");
  // The last day is replaced by one of equal length, so the offset of the output name in the
  // unchanged example still holds; 23 is the length of "Morvela test extract.xl". With the period
  // ending in 2009, the renamed file is the only data file asked for.
  WriteBytes("Vantrimoleks.ini",
             ExampleWith("20101031", "20091031")
                 .replace(ExampleControlFile().find("Morvela test"), 23, "out\\x.csv"));
  ProgramRun run = RunProgramIn(folder_.path(), CheckOptions());
  // The missing year makes it 2; the backslash alone is just a warning, as on POSIX it is an
  // ordinary character of a name.
  EXPECT_EQ(run.status, 2);
  for (const char* line : {"  Morvela_2009_data.xls: missing",
                           "    There is \"morvela_2009_data.XLS\", whose letter case differs",
                           "  Warning: the output name out\\x.csv holds a backslash"}) {
    EXPECT_NE(Unwrapped(run.console).find(line), std::string::npos) << "lacks: " << line << "\n"
                                                                    << run.console;
  }
}

TEST_F(EndToEndCheck, NamesADataFileThatIsNoRegularFileAndDoesNotReadIt) {
  if (ProgramIsWindowsBuild()) GTEST_SKIP() << "a FIFO is a POSIX file";
  WriteYears(2009, 2009);
  WriteBytes("Vantrimoleks.ini", ExampleControlFile());
  // Nobody ever writes into it: a read would block until the deadline.
  ASSERT_EQ(::mkfifo(k2010.c_str(), 0600), 0);
  ProgramRun run = RunProgramIn(folder_.path(), CheckOptions());
  EXPECT_EQ(run.status, 1) << run.console;
  EXPECT_NE(run.console.find("  Morvela_2010_data.xls: a FIFO (a named pipe), not read\r\n"),
            std::string::npos)
      << run.console;
}

TEST_F(EndToEndCheck, LeavesTheFolderAsItWas) {
  // The folders of a clean run, of a taken output name and of a missing
  // control file (where the program would write its example) stay byte for
  // byte, also in their modification times.
  for (const char* control : {"example", "taken", ""}) {
    SCOPED_TRACE(control);
    TempFolder folder;
    WriteYears(2009, 2010);
    if (*control != 0) WriteBytes("Vantrimoleks.ini", ExampleControlFile());
    // Compared as a string, since == on two char pointers would compare addresses.
    if (std::string(control) == "taken") WriteBytes(kOutputName, "old");
    // Taken after the last write of the set-up, so that any difference found later comes from the
    // check.
    auto before = FilesExcept("");
    // The contents alone would not show a file that was rewritten with the same bytes; its time
    // does.
    std::map<std::string, std::filesystem::file_time_type> times;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      times[entry.path().string()] = entry.last_write_time();
    }
    ProgramRun run = RunProgramIn(folder.path(), CheckOptions());
    // The conditional applies to the whole "or": 2 without a control file or with a taken name, 0
    // for the clean folder.
    EXPECT_EQ(run.status, *control == 0 || std::string(control) == "taken" ? 2 : 0);
    EXPECT_EQ(FilesExcept(""), before);
    std::map<std::string, std::filesystem::file_time_type> after;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      after[entry.path().string()] = entry.last_write_time();
    }
    // Compares names as well as times, so an entry that was added or removed fails here too.
    EXPECT_EQ(after, times);
  }
}

TEST_F(EndToEndCheck, EndsWith2WhenTheReportCannotBeWritten) {
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini", ExampleControlFile());
  RunOptions options = CheckOptions();
  options.output = StandardOutput::kFull;
  EXPECT_EQ(RunProgramIn(folder_.path(), options).status, 2);
}

TEST_F(EndToEndCheck, TellsWhatARunStoppedOverItsFirstDayLeaves) {
  // A header line of 3 times 40 cells, over 256 bytes: the run leaves its
  // whole 256-byte blocks, as many bytes as the check says.
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini",
             ExampleWithAll({{"20090301", "20090230"}, {"1-4, 33-20, 34", "1-40, 1-40, 1-40"}}));
  ProgramRun check = RunProgramIn(folder_.path(), CheckOptions());
  EXPECT_EQ(check.status, 2) << check.console;
  std::size_t at = check.console.find("which it leaves with the first ");
  ASSERT_NE(at, std::string::npos) << check.console;
  std::size_t told = std::stoul(check.console.substr(at + 31));
  ProgramRun run = Run(InputOf("\n"));
  ASSERT_NE(run.console.find("Error in the ini-file: 20090230"), std::string::npos) << run.console;
  std::string left = ReadBytes(kOutputName);
  EXPECT_EQ(left.size(), told);
  EXPECT_GT(told, 0u);
  EXPECT_EQ(told % 256, 0u);
}

TEST_F(EndToEndCheck, ProposesOnlyColumnListsThatARunTakes) {
  // The headers name column 1 "C1": each list the report proposes for a
  // list of names is taken by a run as it stands, and a name that is not in
  // the header gives no proposal at all.
  WriteYears(2009, 2010);
  for (const std::string& name : {k2009, k2010}) {
    EditLines(name, [](auto& lines) { lines[0].replace(0, 4, "C1"); });
  }
  const struct {
    const char* list;
    std::vector<std::string> proposed;  // in the order the report has them
  } cases[] = {
      {"C1-Nothing", {}},   {"Nothing-C1", {}},
      {"C1-", {}},          {"Nothing", {}},
      {"C1-Time", {"1-2"}}, {"Time-C1", {"2-1"}},
      {"c1-time", {"1-2"}}, {"C1, Time", {"1, 2"}},
      {"Time", {"2"}},      {"C1-HourOfYear, T_air_2m", {"1-4, 5"}},
  };
  static const std::regex kProposal("[Ww]rite ([0-9][0-9, -]*)\\.");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    WriteBytes("Vantrimoleks.ini", WithColumns(c.list));
    ProgramRun run = RunProgramIn(folder_.path(), CheckOptions());
    const std::string report = Unwrapped(run.console);
    std::vector<std::string> proposed;
    for (std::sregex_iterator at(report.begin(), report.end(), kProposal), end; at != end; ++at) {
      proposed.push_back((*at)[1]);
    }
    EXPECT_EQ(proposed, c.proposed) << run.console;
    for (const std::string& list : proposed) {
      WriteBytes("Vantrimoleks.ini", WithColumns(list));
      ProgramRun taken = RunProgramIn(folder_.path(), CheckOptions());
      EXPECT_EQ(taken.status, 0) << list << ":\n" << taken.console;
    }
  }
}

TEST_F(EndToEndCheck, TellsOnceThatTheDataFilesLieInAnotherFolder) {
  WriteYears(2009, 2011);
  WriteBytes("Vantrimoleks.ini", ExampleWith("20101031", "20110630"));
  std::filesystem::create_directory("data");
  for (int year = 2009; year <= 2011; ++year) {
    const std::string name = "Morvela_" + std::to_string(year) + "_data.xls";
    std::filesystem::rename(name, "data/" + name);
  }
  ProgramRun run = RunProgramIn(folder_.path(), CheckOptions());
  EXPECT_EQ(run.status, 2);
  std::string expected = "Data files:\r\n";
  for (int year = 2009; year <= 2011; ++year) {
    const std::string name = "Morvela_" + std::to_string(year) + "_data.xls";
    expected += "  " + name + ": missing\r\n  Error: " + name +
                " is missing: a run fails there with \"EInOutError\r\n"
                "           : File not found\", after the years before it.\r\n";
    if (year == 2009) {
      expected +=
          "    The folder \"data\" here holds Morvela_2009_data.xls: run the check and the\r\n"
          "    program in \"data\", where the data files are, with the control file there.\r\n";
    }
  }
  expected += "Result: 3 errors, 0 warnings. A run would stop or fail.\r\n";
  const std::size_t at = run.console.find("Data files:");
  ASSERT_NE(at, std::string::npos) << run.console;
  EXPECT_EQ(run.console.substr(at), expected);
}

TEST_F(EndToEndCheck, WrapsItsLinesWithoutALineOfBlanks) {
  // Output names in quotes, which a warning quotes: blanks where a line
  // wraps, before a word too long for a line, and more blanks than a line
  // holds. Every line shows something, and the name stands whole in the
  // report's text.
  WriteYears(2009, 2010);
  // The warning quotes the name from its 42nd byte on.
  const std::string atTheWrap = "\"" + std::string(37, 'a') + "  " + std::string(70, 'b') + "\"";
  const std::string manyBlanks = "\"out" + std::string(100, ' ') + "x.csv\"";
  const std::string blanksAfterAWord = "\"" + std::string(30, 'w') + std::string(120, ' ') + "x\"";
  for (const std::string& name : {atTheWrap, manyBlanks, blanksAfterAWord}) {
    SCOPED_TRACE(name);
    WriteBytes("Vantrimoleks.ini", ExampleWith(kOutputName, name));
    ProgramRun run = RunProgramIn(folder_.path(), CheckOptions());
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < run.console.size();) {
      std::size_t end = run.console.find("\r\n", at);
      if (end == std::string::npos) end = run.console.size();
      lines.push_back(run.console.substr(at, end - at));
      at = end + 2;
    }
    for (const std::string& line : lines) {
      EXPECT_NE(line.find_first_not_of(' '), std::string::npos) << run.console;
    }
    std::string warning =
        "Warning: the quotes of the output name " + name + " are part of the name";
    EXPECT_NE(Unwrapped(run.console).find(warning), std::string::npos) << run.console;
  }
}

TEST_F(EndToEndCheck, ShowsALineThatARunPrintsWithItsControlBytesAsEscapes) {
  // A first day with an escape sequence and a byte of code page 1252 in it:
  // the check shows them as \xNN (the byte on Windows in its character) and
  // says that the run prints them as they are, which it does.
  const bool windows = ProgramIsWindowsBuild();
  WriteYears(2009, 2010);
  const std::string day =
      "2009\x1b[7m\xe4"
      "0301";
  WriteBytes("Vantrimoleks.ini", ExampleWith("20090301", day));
  ProgramRun check = RunProgramIn(folder_.path(), CheckOptions());
  EXPECT_EQ(check.status, 2) << check.console;
  const std::string shown = windows ? "2009\\x1B[7m\xe4"
                                      "0301"
                                    : "2009\\x1B[7m\\xE40301";
  const std::string lines =
      "\r\n    Error in the ini-file: First day to extract YYYYMMDD: " + shown +
      "\r\n    (a run prints the bytes shown here as \\xNN as they are)\r\n";
  EXPECT_NE(check.console.find(lines), std::string::npos) << check.console;
  EXPECT_EQ(check.console.find('\x1b'), std::string::npos) << check.console;
  ProgramRun run = Run(InputOf("\n"));
  EXPECT_EQ(run.console,
            "Error in the ini-file: First day to extract YYYYMMDD: " + day + "\r\n" + kPressEnter);
}

TEST_F(EndToEndCheck, GivesEachLineThatQuotesNamesInOneEncoding) {
  // The header of 2009 is saved in the ANSI code page, that of 2010 in
  // UTF-8: on Windows, a line that quotes both shows both in UTF-8; where
  // names are bytes, the UTF-8 one as it is and the byte that is no UTF-8
  // as \xB0.
  WriteYears(2009, 2010);
  const std::string ansi =
      "T_\xb0"
      "C";  // T_°C in code page 1252
  const std::string utf8 =
      "T_\xc2\xb0"
      "C";
  EditLines(k2009, [&](auto& lines) { lines[0].replace(lines[0].find("T_air_2m"), 8, ansi); });
  EditLines(k2010, [&](auto& lines) { lines[0].replace(lines[0].find("T_air_2m"), 8, utf8); });
  WriteBytes("Vantrimoleks.ini", ExampleControlFile());
  ProgramRun run = RunProgramIn(folder_.path(), CheckOptions());
  EXPECT_EQ(run.status, 1) << run.console;
  const std::string shown2009 = ProgramIsWindowsBuild() ? utf8 : "T_\\xB0C";
  const std::string line =
      "\r\n           cell 5 on (\"" + utf8 + "\" there, \"" + shown2009 + "\" in 2009): ";
  EXPECT_NE(run.console.find(line), std::string::npos) << run.console;
}

namespace {

// Swaps the name of a data file between a regular file and a FIFO that
// nobody writes into, as fast as it can, until it goes away: each swap puts
// the other in place at once (a hard link renamed over the name).
class NameSwapper {
 public:
  explicit NameSwapper(const std::string& name) : name_(name) {
    std::filesystem::rename(name, "swap.regular");
    if (::mkfifo("swap.fifo", 0600) != 0) throw std::runtime_error("mkfifo");
    swapper_ = std::thread([this] {
      for (bool fifo = true; !stop_; fifo = !fifo) {
        if (::link(fifo ? "swap.fifo" : "swap.regular", "swap.next") != 0) continue;
        if (::rename("swap.next", name_.c_str()) != 0) std::filesystem::remove("swap.next");
      }
    });
  }
  ~NameSwapper() {
    stop_ = true;
    swapper_.join();
  }
  NameSwapper(const NameSwapper&) = delete;
  NameSwapper& operator=(const NameSwapper&) = delete;

 private:
  std::string name_;
  std::atomic<bool> stop_{false};
  std::thread swapper_;
};

}  // namespace

namespace {

const std::string kNameUsed = "this name is used, change name or delete the old file!";
const std::string kDeniedWords = "EInOutError : Access denied";
const std::string kNoSuchFolder = "EInOutError : Invalid filename";
const std::string kExtracted = "Extracted 14640 hours";
const std::string kOutputHeld =
    "    (the file is open in another program, perhaps a run that is still writing it: wait for "
    "it to end)";
const std::string kInvalidName = "Exception : Unknown Run-Time error : 123";

// The failure report's kind and message, or empty.
std::string FailureWords(const std::string& console) {
  std::size_t at = console.find("An unhandled exception occurred at");
  if (at == std::string::npos) return "";
  at = console.find("\r\n", at) + 2;
  return console.substr(at, console.find("\r\n", at) - at);
}

// Holds the output as a run holds it while it writes: POSIX: the test's
// own creation, with its lock; Windows: the helper that opens it without
// sharing.
class OutputHeldAsByARun {
 public:
  explicit OutputHeldAsByARun(const std::string& name) {
    if (ProgramIsWindowsBuild()) {
      WriteBytes(name, "partial");
      holder_ = std::make_unique<FileHolder>(name);
      held_ = holder_->held();
    } else {
      held_ = file_.CreateNew(name) == 0 && file_.Write("partial", 7) == 0;
    }
  }
  bool held() const { return held_; }

 private:
  platform::File file_;
  std::unique_ptr<FileHolder> holder_;
  bool held_ = false;
};

}  // namespace

TEST_F(EndToEndCheck, NeverBlocksOnAFifoThatTakesTheNameOfADataFileBeforeItIsOpened) {
  if (ProgramIsWindowsBuild()) GTEST_SKIP() << "a FIFO is a POSIX file";
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini", ExampleControlFile());
  NameSwapper swapper(k2010);
  int regular = 0, fifo = 0;
  for (int check = 0; check < 300; ++check) {
    // A blocked open would wait for ever: the deadline ends it.
    ProgramRun run = RunProgramIn(folder_.path(), CheckOptions());
    ASSERT_TRUE(run.status == 0 || run.status == 1) << run.status << "\n" << run.console;
    if (run.console.find("  Morvela_2010_data.xls: 8761 lines of 8761") != std::string::npos) {
      ++regular;
    } else if (run.console.find("  Morvela_2010_data.xls: a FIFO (a named pipe), not read") !=
               std::string::npos) {
      ++fifo;
    } else {
      ADD_FAILURE() << run.console;  // another name: missing, say
    }
  }
  EXPECT_EQ(regular + fifo, 300);
}

namespace {

// Grows the file `name` once something reads it: by 1 GiB of zero bytes at
// a time (a hole, which costs no disk), far faster than anything can read,
// up to 1 TiB or until it goes away.
class GrowsOnceRead {
 public:
  explicit GrowsOnceRead(const std::string& name) : watch_(::inotify_init1(IN_CLOEXEC)) {
    if (watch_ < 0 || ::inotify_add_watch(watch_, name.c_str(), IN_ACCESS) < 0) {
      throw std::runtime_error("inotify " + name);
    }
    grower_ = std::thread([this, name] {
      pollfd read{watch_, POLLIN, 0};
      while (!stop_ && ::poll(&read, 1, 100) == 0) {
      }
      const int file = ::open(name.c_str(), O_WRONLY | O_CLOEXEC);
      auto size = static_cast<off_t>(std::filesystem::file_size(name));
      for (int step = 0; file >= 0 && !stop_ && step < 1024; ++step) {
        size += off_t{1} << 30;
        if (::ftruncate(file, size) != 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      if (file >= 0) ::close(file);
    });
  }
  ~GrowsOnceRead() {
    stop_ = true;
    grower_.join();
    ::close(watch_);
  }
  GrowsOnceRead(const GrowsOnceRead&) = delete;
  GrowsOnceRead& operator=(const GrowsOnceRead&) = delete;

 private:
  int watch_;
  std::atomic<bool> stop_{false};
  std::thread grower_;
};

}  // namespace

TEST_F(EndToEndCheck, EndsOnADataFileThatKeepsGrowing) {
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini", ExampleControlFile());
  // A short year whose last line, in cells of 2 bytes so that only its first
  // cells are kept, grows while the check reads it. The check reads no byte
  // past the size at the opening, so it ends as on any other file, however
  // slow the machine; one that read on would read the zeros, as far as the
  // cap of a line.
  EditLines(k2010, [](auto& lines) { lines.resize(8000); });
  std::string cells;
  while (cells.size() < (std::size_t{16} << 20)) cells += "x\t";
  WriteBytes(k2010, ReadBytes(k2010) + cells);
  ProgramRun run;
  {
    GrowsOnceRead grows(k2010);
    run = RunProgramIn(folder_.path(), CheckOptions());
  }
  EXPECT_EQ(run.status, 1) << run.console;
  EXPECT_NE(run.console.find("  Morvela_2010_data.xls: 8001 lines of 8761"), std::string::npos)
      << run.console;
}

TEST_F(EndToEndCheck, ReadsNoTailPastTheYearsHours) {
  // A sparse tail of NUL bytes after the year's lines, which a run never
  // reads: one line of 1 GiB, one of more than 4 GiB, and one of 8 TiB, which
  // no machine reads before the deadline.
  for (std::uint64_t tail :
       {std::uint64_t{1} << 30, (std::uint64_t{4} << 30) + 10, std::uint64_t{8} << 40}) {
    SCOPED_TRACE(tail);
    TempFolder folder;
    WriteYears(2009, 2010);
    WriteBytes("Vantrimoleks.ini", ExampleControlFile());
    std::error_code failed;
    std::filesystem::resize_file(k2009, std::filesystem::file_size(k2009) + tail, failed);
    if (failed) GTEST_SKIP() << "this file system cannot hold a sparse file of " << tail;
    ProgramRun run = RunProgramIn(folder.path(), CheckOptions());
    EXPECT_EQ(run.status, 1) << run.console;
    EXPECT_NE(run.console.find("  Morvela_2009_data.xls: 8761 lines and more of 8761"),
              std::string::npos)
        << run.console;
  }
}

namespace {

// Bytes that look like nothing in particular, as a workbook's compressed
// parts do: TABs, line ends and bytes 26 among them.
std::string Scrambled(std::size_t size, std::uint32_t seed) {
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i) {
    seed = seed * 1103515245u + 12345u;
    bytes += static_cast<char>(seed >> 24);
  }
  return bytes;
}

// The first cells of every hour line (date, time, day, hour count) as
// values that no one takes for a date, a time or a count.
void WithoutStampCells(const std::string& name) {
  EditLines(name, [](std::vector<std::string>& lines) {
    for (std::size_t n = 1; n < lines.size(); ++n) {
      std::string& line = lines[n];
      std::size_t fourth = line.find('\t');
      for (int cell = 1; cell < 4; ++cell) fourth = line.find('\t', fourth + 1);
      line.replace(0, fourth, "7.5\t8.5\t9.5\t" + std::to_string(n % 7) + ".5");
    }
  });
}

// Every cell of a data file in double quotes.
void QuoteEveryCell(const std::string& name) {
  EditLines(name, [](std::vector<std::string>& lines) {
    for (std::string& line : lines) {
      std::string quoted = "\"";
      for (char byte : line) quoted += byte == '\t' ? std::string("\"\t\"") : std::string(1, byte);
      line = quoted + "\"";
    }
  });
}

// The output line of the example's period that a run writes for hour
// `hour` of 2009, from 1417 on, or of 2010: its first two cells, the date
// and the time, joined by a blank.
std::string OutputStampOf(const std::string& output, int year, std::uint64_t hour) {
  const std::uint64_t index = year == 2009 ? hour - 1416 : 7344 + hour;
  std::size_t at = 0;
  for (std::uint64_t line = 0; line < index && at != std::string::npos; ++line) {
    at = output.find("\r\n", at);
    if (at != std::string::npos) at += 2;
  }
  if (at == std::string::npos) return "";
  std::string line = output.substr(at, output.find("\r\n", at) - at);
  std::size_t second = line.find('\t', line.find('\t') + 1);
  std::string stamp = line.substr(0, second);
  stamp[stamp.find('\t')] = ' ';
  return stamp;
}

// The line out of place that `report` names in `file` as "Line N is the
// first out of place: it holds D T" or "line N of FILE holds D T", and its
// date and time, against the run's output: it holds them at that hour.
void ExpectTheRunWritesTheLineOutOfPlace(const std::string& report, const std::string& output,
                                         int year) {
  std::smatch found;
  const std::regex named(
      "[Ll]ine ([0-9]+)(?: is the first out of place: it| of Morvela_[0-9]{4}_data\\.xls) holds "
      "([0-9-]{10} [0-9:]{5})");
  ASSERT_TRUE(std::regex_search(report, found, named)) << report;
  const std::uint64_t line = std::stoull(found[1]);
  EXPECT_EQ(OutputStampOf(output, year, line - 1), found[2].str()) << "line " << line;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace

// Each data folder goes to the check and then to the run: the check's
// verdict and words, and what the run then writes.
TEST_F(EndToEndCheck, TellsOfEveryDataFolderWhatARunThenDoes) {
  const std::string kZip = std::string("PK\x03\x04\x14\0\x06\0\x08\0", 10) + "[Content_Types].xml";
  const std::string kCompound = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  const std::string kNoStamps = "7.5 8.5";  // what the first cells hold without their stamps
  struct Case {
    const char* what;
    std::function<void()> data;  // after the 2009 and 2010 files are written
    int status;
    int warnings;                    // of the check
    std::vector<std::string> says;   // each a part of one line of the report
    std::vector<std::string> never;  // what the report must not say
    // The run's output, held against the report.
    std::function<void(const std::string& report, const std::string& output)> output;
  } cases[] = {
      {"a clean folder", [] {}, 0, 0, {"Result: no warning."}, {}, nullptr},
      {"a clean folder without date cells",
       [] {
         WithoutStampCells(k2009);
         WithoutStampCells(k2010);
       },
       0,
       0,
       {"Result: no warning."},
       {},
       nullptr},
      {"an Office Open XML workbook under the name of 2009",
       [kZip] { WriteBytes(k2009, kZip + Scrambled(20000, 9)); },
       1,
       1,
       {"  Morvela_2009_data.xls: a workbook, no text table",
        "Warning: Morvela_2009_data.xls is a workbook of a spreadsheet, no text table: it begins "
        "with the bytes 50 4B 03 04 (PK) of a ZIP archive, as an Office Open XML workbook (.xlsx) "
        "does.",
        "Cure: open it in the spreadsheet and save it as \"Text (Tab delimited)\" under the name "
        "Morvela_2009_data.xls.",
        "Columns:   19 output columns, without names: the first year's data file is a workbook",
        "  Morvela_2010_data.xls: 8761 lines of 8761, 40 cells\r\n"},
       {std::string("PK\x03", 3), "fewer", "differs", "Ctrl-Z", "past the"},
       nullptr},
      {"an old binary workbook under the name of 2010",
       [kCompound] { WriteBytes(k2010, kCompound + Scrambled(20000, 7)); },
       1,
       1,
       {"  Morvela_2010_data.xls: a workbook, no text table",
        "it begins with the bytes D0 CF 11 E0 A1 B1 1A E1 of the old binary workbook (.xls, "
        "\"Composite Document File V2 Document\")."},
       {"fewer", "differs", "Ctrl-Z"},
       nullptr},
      {"cells in double quotes",
       [] {
         QuoteEveryCell(k2009);
         QuoteEveryCell(k2010);
       },
       1,
       2,
       {"Warning: Morvela_2009_data.xls holds cells wrapped in double quotes, as a spreadsheet "
        "saves text when told to quote it: cell 1 of its header is \"Date\" with the quotes.",
        "output cells of the period read \"-99\" with the quotes, which a run writes as they are "
        "instead of the missing code."},
       {},
       [](const std::string& report, const std::string& output) {
         // As many quoted -99 as the report counts in both years.
         std::size_t told = 0;
         const std::regex counted("([0-9]+) output cells of the period read \"-99\"");
         for (std::sregex_iterator it(report.begin(), report.end(), counted), end; it != end;
              ++it) {
           told += std::stoul((*it)[1]);
         }
         EXPECT_EQ(Occurrences(output, "\"-99\""), told);
         EXPECT_GT(told, 0u);
       }},
      {"a byte-order mark before both headers",
       [] {
         WriteBytes(k2009, "\xEF\xBB\xBF" + ReadBytes(k2009));
         WriteBytes(k2010, "\xEF\xBB\xBF" + ReadBytes(k2010));
       },
       1,
       2,
       {"Warning: Morvela_2009_data.xls begins with a byte-order mark (the bytes EF BB BF that an "
        "editor writes before UTF-8) before its header: a run copies it into the output's "
        "header, before the first name \"Date\"",
        "Warning: Morvela_2010_data.xls begins with a byte-order mark",
        "Cure: save the file as UTF-8 without a byte-order mark, or as ANSI.", "      1  Date ",
        "header as in 2009"},
       {"differs"},
       [](const std::string&, const std::string& output) {
         EXPECT_EQ(output.substr(0, 8),
                   "\xEF\xBB\xBF"
                   "Date\t");
       }},
      {"a byte-order mark before the later header",
       [] { WriteBytes(k2010, "\xEF\xBB\xBF" + ReadBytes(k2010)); },
       1,
       1,
       {"Warning: Morvela_2010_data.xls begins with a byte-order mark", "header as in 2009"},
       {"differs", "Morvela_2009_data.xls begins"},
       [](const std::string&, const std::string& output) {
         EXPECT_EQ(output.substr(0, 5), "Date\t");
       }},
      {"2009 copied under the name of 2010",
       [] { WriteBytes(k2010, ReadBytes(k2009)); },
       1,
       1,
       {"Warning: Morvela_2010_data.xls begins with 2009-01-01: is it a copy of 2009? A run "
        "takes its lines for the hours of 2010",
        "Cure: put the data of 2010 under this name."},
       {"out of place"},
       [](const std::string&, const std::string& output) {
         EXPECT_EQ(OutputStampOf(output, 2010, 1), "2009-01-01 00:00");
       }},
      {"8759 hours in 2009, with date cells",
       [] { EditLines(k2009, [](auto& lines) { lines.erase(lines.begin() + 2162); }); },
       1,
       1,
       {"Warning: Morvela_2009_data.xls has 1 line fewer than its header and 8760 hours",
        "Line 2163 is the first out of place: it holds 2009-04-01 02:00, hour 2163, which a "
        "run takes for 2009-04-01 01:00, hour 2162 (by the date in cell 1, the time in cell 2 and "
        "the hour count in cell 4)."},
       {},
       [](const std::string& report, const std::string& output) {
         ExpectTheRunWritesTheLineOutOfPlace(report, output, 2009);
       }},
      {"8761 hours in 2010, with date cells",
       [] {
         EditLines(k2010, [](auto& lines) { lines.insert(lines.begin() + 3001, lines[3001]); });
       },
       1,
       1,
       {"Warning: Morvela_2010_data.xls has more lines than its header and 8760 hours",
        "Line 3003 is the first out of place: it holds 2010-05-06 00:00, hour 3001, which a "
        "run takes for 2010-05-06 01:00, hour 3002"},
       {},
       [](const std::string& report, const std::string& output) {
         ExpectTheRunWritesTheLineOutOfPlace(report, output, 2010);
       }},
      {"the last hours of 2009 missing, with date cells",
       [] { EditLines(k2009, [](auto& lines) { lines.resize(8700); }); },
       1,
       1,
       {"Its lines hold their own hours in order (by the date in cell 1, the time in cell 2 "
        "and the hour count in cell 4): the hours missing are the last ones, from 2009-12-29 "
        "11:00 on."},
       {"out of place"},
       nullptr},
      {"an hour left out and one twice in 2009",
       [] {
         EditLines(k2009, [](auto& lines) {
           lines.erase(lines.begin() + 2162);
           lines.insert(lines.begin() + 7200, lines[7200]);
         });
       },
       1,
       1,
       {"  Morvela_2009_data.xls: 8761 lines of 8761, 40 cells\r\n",
        "Warning: line 2163 of Morvela_2009_data.xls holds 2009-04-01 02:00, hour 2163, which a "
        "run takes for 2009-04-01 01:00, hour 2162"},
       {},
       [](const std::string& report, const std::string& output) {
         ExpectTheRunWritesTheLineOutOfPlace(report, output, 2009);
       }},
      {"8759 hours in 2009, without date cells",
       [] {
         WithoutStampCells(k2009);
         WithoutStampCells(k2010);
         EditLines(k2009, [](auto& lines) { lines.erase(lines.begin() + 2162); });
       },
       1,
       1,
       {"Warning: Morvela_2009_data.xls has 1 line fewer than its header and 8760 hours"},
       {"out of place", "own hours"},
       [kNoStamps](const std::string&, const std::string& output) {
         EXPECT_EQ(OutputStampOf(output, 2009, 1417).substr(0, 7), kNoStamps);
       }},
      {"8761 hours in 2010, without date cells",
       [] {
         WithoutStampCells(k2009);
         WithoutStampCells(k2010);
         EditLines(k2010, [](auto& lines) { lines.insert(lines.begin() + 3001, lines[3001]); });
       },
       1,
       1,
       {"Warning: Morvela_2010_data.xls has more lines than its header and 8760 hours"},
       {"out of place", "own hours"},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    WriteYears(2009, 2010);
    WriteBytes("Vantrimoleks.ini", ExampleControlFile());
    c.data();
    ProgramRun check = RunProgramIn(folder.path(), CheckOptions());
    const std::string report = Unwrapped(check.console);
    // The details under a finding go on over lines that start with 4 spaces.
    std::string flat;
    for (std::size_t at = 0; at < report.size(); ++at) {
      const bool goesOn =
          report.compare(at, 6, "\r\n    ") == 0 && at + 6 < report.size() && report[at + 6] != ' ';
      flat += goesOn ? " " : report.substr(at, 1);
      if (goesOn) at += 5;
    }
    EXPECT_EQ(check.status, c.status) << check.console;
    EXPECT_EQ(Occurrences(report, "  Warning: "), static_cast<std::size_t>(c.warnings))
        << check.console;
    for (const std::string& line : c.says) {
      EXPECT_TRUE(report.find(line) != std::string::npos || flat.find(line) != std::string::npos)
          << "lacks: " << line << "\n"
          << check.console;
    }
    for (const std::string& words : c.never) {
      EXPECT_EQ(flat.find(words), std::string::npos) << "has: " << words << "\n" << check.console;
    }
    // Then the run: it goes on where the check said 0 or 1.
    ProgramRun run = RunProgramIn(folder.path(), InputOf("\n"));
    EXPECT_NE(run.console.find("Extracted 14640 hours"), std::string::npos) << run.console;
    if (c.output) c.output(report, ReadBytes(kOutputName));
    if (c.status == 0) {
      EXPECT_TRUE(ReadBytes(kOutputName) == ExpectedExampleExtract());
    }
  }
}

namespace {

// Appends to `file` a line of `cells` cells of `bytes` NUL bytes each,
// written as holes of a sparse file where the file system has them.
void AppendWideLine(std::FILE* file, int cells, long bytes) {
  for (int cell = 1; cell <= cells; ++cell) {
    std::fseek(file, bytes, SEEK_CUR);
    std::fputs(cell < cells ? "\t" : "\r\n", file);
  }
}

}  // namespace

TEST_F(EndToEndCheck, KeepsOnlyTheCellsItNeedsOfLinesOfCellsOfAMebibyte) {
  // A header and the period's first line of 334 cells of 1 MiB, with
  // columns 1 to 8: a run keeps 8 MiB of each, and so must the check.
  constexpr long kMiB = 1 << 20;
  std::FILE* file = std::fopen(k2009.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  AppendWideLine(file, 334, kMiB);
  std::string narrow = "1";
  for (int cell = 2; cell <= 334; ++cell) narrow += "\t1";
  for (int hour = 1; hour <= 8760; ++hour) {
    if (hour == 1417) {
      AppendWideLine(file, 334, kMiB);
    } else {
      std::fputs((narrow + "\r\n").c_str(), file);
    }
  }
  ASSERT_EQ(std::fclose(file), 0);
  WriteBytes("Vantrimoleks.ini",
             ExampleWithAll({{"20101031", "20091031"}, {"1-4, 33-20, 34", "1-8"}}));
  ProgramRun check = RunProgramIn(folder_.path(), CheckOptions());
  EXPECT_EQ(check.status, 0) << check.console.substr(check.console.size() - 400);
  EXPECT_EQ(check.console.find("Out of memory"), std::string::npos);
  EXPECT_NE(check.console.find("  Morvela_2009_data.xls: 8761 lines of 8761, 334 cells\r\n"),
            std::string::npos);
  if (WhyNoMemoryCheck() == nullptr) {
    EXPECT_LE(check.peakKiB, BaselinePeakKiB() + 64 * 1024) << "KiB";
  }
  ProgramRun run = RunProgramIn(folder_.path(), InputOf("\n"));
  EXPECT_NE(run.console.find("Extracted 5880 hours"), std::string::npos) << run.console;
}

TEST_F(EndToEndCheck, TellsAJobDoneOnceARunHasWrittenItsExtract) {
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini", ExampleControlFile());
  ASSERT_NE(Run(InputOf("\n")).console.find(kExtracted), std::string::npos);
  const std::string done =
      "  Done: line 13: the job is done: \"Morvela test extract.xl\" holds its complete extract, "
      "the header and 14640 hours, so a run stops with\r\n"
      "    Error in the ini-file: " +
      kNameUsed + "\r\n";
  const std::string result =
      "Result: the job is done. A run would stop: \"Morvela test extract.xl\" holds its "
      "extract.\r\n";
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"--summary"}}) {
    RunOptions options = CheckOptions();
    options.arguments = arguments;
    ProgramRun check = RunProgramIn(folder_.path(), options);
    EXPECT_EQ(check.status, 2) << check.console;
    EXPECT_NE(Unwrapped(check.console).find(done), std::string::npos) << check.console;
    EXPECT_NE(check.console.find("    It holds this job's complete extract: the job is done.\r\n"),
              std::string::npos)
        << check.console;
    EXPECT_NE(check.console.find(result), std::string::npos) << check.console;
    EXPECT_EQ(check.console.find("Error:"), std::string::npos) << check.console;
  }
  // A run stops over it, as the check says.
  EXPECT_NE(Run(InputOf("\n")).console.find(kNameUsed), std::string::npos);
  // Short of its last line, it is an error again.
  const std::string output = ReadBytes(kOutputName);
  WriteBytes(kOutputName, output.substr(0, output.rfind('\n', output.size() - 2) + 1));
  ProgramRun check = RunProgramIn(folder_.path(), CheckOptions());
  EXPECT_EQ(check.status, 2);
  EXPECT_NE(check.console.find("  Error: line 13: a run stops with\r\n"), std::string::npos)
      << check.console;
  EXPECT_EQ(check.console.find("done"), std::string::npos) << check.console;
}

// Each output case goes to the check and then to the run: a check status
// of 0 or 1 means that the run extracts, 2 that it stops or fails, and the
// words the check gives for a failing run are the run's own.
TEST_F(EndToEndCheck, TellsOfEveryOutputWhatARunThenDoes) {
  const bool windows = ProgramIsWindowsBuild();
  const bool root = ::geteuid() == 0;
  enum System { kBoth, kPosix, kWindows };
  struct Case {
    const char* what;
    System system;
    std::string name;             // as the control file holds it
    std::function<void()> data;   // after the 2009 and 2010 files are written
    int status;                   // of the check
    std::string checkSays;        // a part of one line of the check's report
    std::string runSays;          // a part of the run's console
    bool unprivileged = false;    // both run as another user when the tests run as root
    bool held = false;            // the output is held as a run holds it
    std::string checkNever = "";  // what the check must not say
    // The run's words under wine where wine fails otherwise than Windows,
    // whose words the check gives (Microsoft's documentation tells them).
    std::string wineSays = "";
  } cases[] = {
      {"a free name", kBoth, "out.txt", [] {}, 0, "Output:    \"out.txt\", free", kExtracted},
      {"a symbolic link that leads nowhere", kPosix, "out.txt",
       [] { std::filesystem::create_symlink("nowhere", "out.txt"); }, 2,
       "a run fails when it creates the output with \"" + kDeniedWords +
           "\", since a symbolic link that leads nowhere has its name.",
       kDeniedWords},
      {"a symbolic link to a file", kPosix, "out.txt",
       [] {
         WriteBytes("old.txt", "old\r\n");
         std::filesystem::create_symlink("old.txt", "out.txt");
       },
       2, "Output:    \"out.txt\", taken: a file has that name", kNameUsed},
      {"a symbolic link to a folder", kPosix, "out.txt",
       [] {
         std::filesystem::create_directory("res");
         std::filesystem::create_directory_symlink("res", "out.txt");
       },
       2, "since a folder has its name", kDeniedWords},
      {"a folder this user may not write", kPosix, "locked/out.txt",
       [] {
         std::filesystem::create_directory("locked");
         ::chmod("locked", 0555);
       },
       2,
       "a run fails when it creates the output with \"" + kDeniedWords +
           "\", since this user may not write in its folder \"locked\".",
       kDeniedWords, true},
      {"a folder this user may not search", kPosix, "locked/out.txt",
       [] {
         std::filesystem::create_directory("locked");
         ::chmod("locked", 0666);
       },
       2, "since this user may not write in its folder \"locked\"", kDeniedWords, true},
      {"a folder that is not there", kBoth, "res/out.txt", [] {}, 2,
       "a run fails when it creates the output with \"" + kNoSuchFolder +
           "\", since there is no folder",
       kNoSuchFolder},
      {"a file in place of the folder", kBoth, "res/out.txt", [] { WriteBytes("res", "x"); }, 2,
       "a run fails when it creates the output with \"" + kNoSuchFolder + "\"", kNoSuchFolder},
      {"a missing data file of the period", kBoth, k2010, [] { std::filesystem::remove(k2010); }, 2,
       "is missing, and it is the output's name: a run creates it as its output, then fails to "
       "open it as the data file of 2010 with \"" +
           kDeniedWords + "\".",
       kDeniedWords},
      {"an existing data file of the period", kBoth, k2010, [] {}, 2,
       "    It is the data file of 2010: keep it, and choose another name for the output.",
       kNameUsed, false, false, "a run would create it"},
      {"an existing data file's name in another folder", kBoth, "res/Morvela_2013_data.xls",
       [] {
         std::filesystem::create_directory("res");
         WriteBytes("res/Morvela_2013_data.xls", "old\r\n");
       },
       2, "taken: a file has that name", kNameUsed, false, false, "a run would create it"},
      {"an output a run is writing", kBoth, "out.txt", [] {}, 2,
       "    It is open in another program, perhaps a run that is still writing it: wait for it "
       "to end, and do not delete it.",
       kNameUsed + "\r\n" + kOutputHeld + "\r\n", false, true},
      {"the output of a stopped run", kBoth, "out.txt",
       [] { WriteBytes("out.txt", std::string(511, 'x') + "\r"); }, 2,
       "    It looks like the incomplete output of a stopped run", kNameUsed + "\r\nPress ENTER"},
      {"the empty output of a failed run", kBoth, "out.txt", [] { WriteBytes("out.txt", ""); }, 2,
       "    It is empty, as a run that stopped or failed before its first block of 256 bytes "
       "leaves its output: delete it.",
       kNameUsed + "\r\nPress ENTER"},
      {"a device", kPosix, "/dev/null", [] {}, 2, "Output:    \"/dev/null\", taken by a device",
       kNameUsed},
      {"the device NUL", kWindows, "NUL", [] {}, 2, "Output:    \"NUL\", taken by a device",
       kNameUsed},
      {"the device CON", kWindows, "con", [] {}, 2, "Output:    \"con\", taken by a device",
       kNameUsed},
      // Windows drops a closing dot or blank, and compares names in any
      // letter case: each form names the data file.
      {"a data file's name with a closing dot", kBoth, "Morvela_2011_data.xls.", [] {},
       windows ? 1 : 0,
       windows ? "is that of the data file of 2011" : "\"Morvela_2011_data.xls.\", free",
       kExtracted},
      {"a data file's name with a closing dot and blank", kBoth, "Morvela_2011_data.xls .", [] {},
       windows ? 1 : 0,
       windows ? "is that of the data file of 2011" : "\"Morvela_2011_data.xls .\", free",
       kExtracted},
      {"a data file's name in capitals", kBoth, "MORVELA_2011_DATA.XLS", [] {}, 1,
       "is that of the data file of 2011", kExtracted},
      {"a missing data file's name with a closing dot", kBoth, k2010 + ".",
       [] { std::filesystem::remove(k2010); }, 2,
       windows ? "with \"" + kDeniedWords + "\"." : "with \"EInOutError : File not found\"",
       windows ? kDeniedWords : "EInOutError : File not found"},
      {"a missing data file's name in capitals", kBoth, "MORVELA_2010_DATA.XLS",
       [] { std::filesystem::remove(k2010); }, 2,
       windows ? "with \"" + kDeniedWords + "\"." : "with \"EInOutError : File not found\"",
       windows ? kDeniedWords : "EInOutError : File not found"},
      {"a name with a closing dot", kBoth, "out.txt.", [] {}, windows ? 1 : 0,
       windows ? "Warning: the output name out.txt. holds \"out.txt.\", whose closing dot or "
                 "blank Windows drops: a run names the file \"out.txt\""
               : "Output:    \"out.txt.\", free",
       kExtracted},
      // The words of these differ between Windows and wine: the run's own
      // are asked below.
      // Windows drops the closing dot of a folder part, POSIX keeps it.
      {"a folder part with a closing dot", kBoth, "res./out.txt",
       [] { std::filesystem::create_directory("res"); }, windows ? 1 : 2,
       windows ? "holds \"res.\", whose closing dot or blank Windows drops"
               : "since there is no folder \"res.\".",
       windows ? kExtracted : kNoSuchFolder},
      {"a folder part with a closing blank", kWindows, "res /out.txt",
       [] { std::filesystem::create_directory("res"); }, 2,
       "holds \"res \", whose closing dot or blank Windows drops", "creating \"res /out.txt\""},
      // Windows: ERROR_PATH_NOT_FOUND for a drive that is not there.
      {"a drive that is not there", kWindows, "Q:out.txt", [] {}, 2,
       "with \"" + kNoSuchFolder + "\", since there is no folder \"Q:\\\".",
       "creating \"Q:out.txt\" in \"Q:\\\"", false, false, "", "EInOutError : File not found"},
      {"a folder on a drive that is not there", kWindows, "Q:sub\\out.txt", [] {}, 2,
       "since there is no folder \"Q:\\sub\".", "creating \"Q:sub\\out.txt\""},
      // A name that ends in a separator: Windows refuses it for a file before
      // it looks at the folders ([MS-FSA] 2.1.5.1: STATUS_OBJECT_NAME_INVALID,
      // ERROR_INVALID_NAME), also where a folder has that name; POSIX looks.
      {"a name that ends in a separator", kBoth, "sub/", [] {}, 2,
       windows ? "with \"" + kInvalidName + "\", since the name ends in a separator"
               : "with \"" + kNoSuchFolder + "\", since there is no folder \"sub\".",
       windows ? kInvalidName : kNoSuchFolder},
      {"a folder's name with a separator after it", kBoth, "sub/",
       [] { std::filesystem::create_directory("sub"); }, 2,
       windows ? "with \"" + kInvalidName + "\", since the name ends in a separator"
               : "with \"" + kDeniedWords + "\", since a folder has its name.",
       windows ? "creating \"sub/\"" : kDeniedWords, false, false, "", kDeniedWords},
      {"a name with a separator after a folder that is not there", kWindows, "new/sub/", [] {}, 2,
       "with \"" + kInvalidName + "\", since the name ends in a separator", "creating \"new/sub/\"",
       false, false, "", kNoSuchFolder},
      {"a character that Windows forbids", kWindows, "out?.txt", [] {}, 2,
       "with \"" + kInvalidName +
           "\", since the name holds \"?\", a character that Windows forbids",
       kInvalidName, false, false, "may not write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.system == (windows ? kPosix : kWindows)) continue;
    TempFolder folder;
    WriteYears(2009, 2010);
    WriteBytes("Vantrimoleks.ini", ExampleWith(kOutputName, c.name));
    c.data();
    RunOptions checkOptions = CheckOptions();
    RunOptions runOptions = InputOf("\n");
    if (c.unprivileged) {
      if (!root) {
        // Mode bits bind this user as they bind "nobody".
      } else if (ProgramIsEmulated()) {
        continue;  // the emulator may not start as another user
      }
      checkOptions.unprivileged = runOptions.unprivileged = true;
      for (const auto& entry : std::filesystem::directory_iterator(".")) {
        if (entry.path().filename() != "locked") {
          std::filesystem::permissions(entry.path(), std::filesystem::perms::all);
        }
      }
      std::filesystem::permissions(".", std::filesystem::perms::all);
    }
    std::optional<OutputHeldAsByARun> held;
    if (c.held) {
      held.emplace(c.name);
      ASSERT_TRUE(held->held()) << "set VANTRIMOLEKS_HOLD_FILE to the hold_file helper";
    }
    ProgramRun check = RunProgramIn(folder.path(), checkOptions);
    EXPECT_EQ(check.status, c.status) << check.console;
    EXPECT_NE(Unwrapped(check.console).find(c.checkSays), std::string::npos)
        << "lacks: " << c.checkSays << "\n"
        << check.console;
    if (!c.checkNever.empty()) {
      EXPECT_EQ(Unwrapped(check.console).find(c.checkNever), std::string::npos) << check.console;
    }
    ProgramRun run = RunProgramIn(folder.path(), runOptions);
    EXPECT_EQ(run.console.find(kExtracted) != std::string::npos, c.status < 2) << run.console;
    EXPECT_NE(run.console.find(c.runSays), std::string::npos) << "lacks: " << c.runSays << "\n"
                                                              << run.console;
    // A failing run's kind and message stand in the check's report, but
    // where wine fails otherwise than Windows.
    if (std::string words = FailureWords(run.console); !words.empty()) {
      if (windows && !c.wineSays.empty()) {
        EXPECT_EQ(words, c.wineSays) << "wine's words have changed";
      } else {
        EXPECT_NE(Unwrapped(check.console).find("\"" + words + "\""), std::string::npos)
            << "lacks: " << words << "\n"
            << check.console;
      }
    }
    ::chmod("locked", 0755);
  }
}

namespace {

// Options that start `program` in a mount namespace of its own, as root of
// a user namespace, after `mount` has set up a folder there: a mount that
// the test's user could not make otherwise.
RunOptions InMountNamespace(const std::string& mount, const std::string& program) {
  RunOptions options = InputOf("\n");
  options.program = "/usr/bin/unshare";
  options.arguments = {"-rm", "sh", "-c", mount + " && exec \"$0\"", program};
  return options;
}

// Why no mount namespace can be made here, or null when it can.
const char* WhyNoMountNamespace() {
  if (ProgramIsWindowsBuild() || ProgramIsEmulated()) return "a mount of Linux itself";
  if (std::system("unshare -rm true >/dev/null 2>&1") != 0) return "no user namespaces here";
  return nullptr;
}

}  // namespace

TEST_F(EndToEndCheck, TellsAnOutputFolderOnAReadOnlyMountAsTheRunMeetsIt) {
  if (ProgramIsWindowsBuild()) {
    // Run in such a namespace with a wine server of its own, wine reports
    // no read-only flag of the volume, and its creation fails with
    // ERROR_ACCESS_DENIED, where Windows gives ERROR_WRITE_PROTECT.
    GTEST_SKIP() << "wine shows no read-only volume as Windows does";
  }
  if (const char* why = WhyNoMountNamespace()) GTEST_SKIP() << why;
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini", ExampleWith(kOutputName, "ro/out.txt"));
  std::filesystem::create_directory("ro");
  const std::string mount = "mount --bind ro ro && mount -o remount,bind,ro ro";
  ProgramRun check = RunProgramIn(folder_.path(), InMountNamespace(mount, CheckUnderTest()));
  EXPECT_EQ(check.status, 2) << check.console << check.errors;
  ProgramRun run = RunProgramIn(folder_.path(), InMountNamespace(mount, ProgramUnderTest()));
  EXPECT_EQ(run.status, 217) << run.console << run.errors;
  std::string words = FailureWords(run.console);
  ASSERT_FALSE(words.empty()) << run.console;
  EXPECT_NE(Unwrapped(check.console)
                .find("Error: a run fails when it creates the output with \"" + words +
                      "\", since its folder \"ro\" lies on a file system mounted read-only."),
            std::string::npos)
      << check.console;
}

TEST_F(EndToEndCheck, WarnsOfTooLittleSpaceForTheOutput) {
  if (const char* why = WhyNoMountNamespace()) GTEST_SKIP() << why;
  WriteYears(2009, 2010);
  WriteBytes("Vantrimoleks.ini", ExampleWith(kOutputName, "small/out.txt"));
  std::filesystem::create_directory("small");
  const std::string mount = "mount -t tmpfs -o size=64k tmpfs small";
  ProgramRun check = RunProgramIn(folder_.path(), InMountNamespace(mount, CheckUnderTest()));
  EXPECT_EQ(check.status, 1) << check.console << check.errors;
  ProgramRun run = RunProgramIn(folder_.path(), InMountNamespace(mount, ProgramUnderTest()));
  EXPECT_EQ(FailureWords(run.console), "EInOutError : Disk Full") << run.console;
  std::regex warning(
      "Warning: the output takes about [0-9]+ bytes, but its folder \"small\" has [0-9]+ bytes "
      "free: a run fails with \"EInOutError : Disk Full\" once the disk is full\\.");
  EXPECT_TRUE(std::regex_search(Unwrapped(check.console), warning)) << check.console;
  // With room enough, no warning.
  WriteBytes("Vantrimoleks.ini", ExampleWith(kOutputName, "out.txt"));
  EXPECT_EQ(RunProgramIn(folder_.path(), CheckOptions()).status, 0);
}
