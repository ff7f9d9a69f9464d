// The check of a whole folder held in memory: each case plants one fault in
// a clean folder and compares the findings the check gives.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "check/check_run.h"
#include "check/report.h"
#include "check/wording.h"
#include "control/control_reader.h"
#include "control/control_template.h"
#include "extract/yearly_walk.h"
#include "platform/name_parts.h"
#include "tests/memory_files.h"
#include "tests/read_only_memory_files.h"
#include "tests/test_support.h"
#include "textio/data_layout.h"
#include "tools/sample_data.h"

namespace {

// The texts of the cases spell this count out: a column past the header is 41, and a line with one
// cell too many has 41 cells against 40. A change here has to be made in those texts too.
constexpr int kCells = 40;
const std::string kOutput = "out.txt";
const std::string k2009 = DataFileName(2009);
// The clean folder has no file of this name. The case of the missing year needs that, so
// DataYear(2010) must not be planted in the common part of the test.
const std::string k2010 = DataFileName(2010);
const std::string kControl(kControlFileName);

// The control lines of a period, a column list and the output name, with
// a TAB as delimiter and "NA" as missing code.
std::string ControlFile(const std::string& lastDay, const std::string& columns,
                        const std::string& output = kOutput) {
  return CrLfLines({"=== CONTROL LINES ===", "First day to extract YYYYMMDD: 20091230",
                    " Last day to extract YYYYMMDD: " + lastDay,
                    "   List of columns to extract: " + columns,
                    "Delimiter in the output table: (\t)", "  Missing entry in the output: (NA)",
                    "      Name of the output file: " + output, "=== EXPLANATIONS ==="});
}

// A data file of `year` with its header and every hour.
std::string DataYear(int year) {
  // Each line ends in CR LF, the last one too. The case that cuts off the last line searches
  // backwards from that end, and a file without it would lose a different piece.
  std::string bytes = SampleHeaderLine(kCells) + "\r\n";
  // Hours count from 1 and the last one is included, so 2009 gives 8760 lines after the header,
  // 8761 in all.
  for (int hour = 1; hour <= HoursInYear(year); ++hour) {
    bytes += SampleHourLine(year, hour, kCells) + "\r\n";
  }
  return bytes;
}

// A finding as the cases compare it: severity, what, and the lines shown
// verbatim under it.
std::string Brief(const Finding& finding) {
  // A severity that is neither an error nor a finished job reads as a warning. The file and the
  // line of a finding are left out, as are details that are not verbatim, so a case can't notice a
  // change in those; the separate tests below look at them.
  std::string brief = finding.severity == Severity::kError  ? "error"
                      : finding.severity == Severity::kDone ? "done"
                                                            : "warning";
  brief += ": " + finding.what;
  for (const FindingDetail& detail : finding.details) {
    // The bar marks where a verbatim line begins. A case writes it inside its expected text, as in
    // "a run stops with | Error in the ini-file".
    if (detail.verbatim) brief += " | " + detail.text;
  }
  return brief;
}

// Goes through Brief as the real findings do, so the severity prefix is worded in one place. The
// finding has no details: a case puts the verbatim lines into `what`, with their bars.
std::string Expected(Severity severity, const std::string& what) {
  return Brief(Finding{severity, "", 0, what, {}, ""});
}

// One row of the table: the fault to plant and all that the check must give for it.
struct FolderCase {
  const char* name;
  std::function<void(MemoryFiles&)> plant;  // the fault, in a clean folder of 2009
  // As Brief words them, in the order of the report. The whole list is compared, so one finding
  // more, or two in another order, fails the case.
  std::vector<std::string> findings;
  int status;
};

// GoogleTest finds this overload by the type of its argument and prints the name of the row in a
// failure message. It has to stay in the namespace of FolderCase for that.
void PrintTo(const FolderCase& row, std::ostream* out) { *out << row.name; }

// Holds no state: each case builds its own folder in the test body, so no fault reaches the next
// case.
class CheckFolderCases : public testing::TestWithParam<FolderCase> {};

// Builds the clean folder, plants the fault, runs the check with its default options and compares
// the findings and then the exit status.
TEST_P(CheckFolderCases, GivesTheFindingsOfTheFault) {
  MemoryFiles memory;
  memory.workingFolder = "/data";
  memory.files[kControl] = ControlFile("20091231", "1-4");
  memory.files[k2009] = DataYear(2009);
  // The fault comes after the clean files are in place, since many cases edit or erase what is
  // there; before them, its changes would be overwritten.
  GetParam().plant(memory);
  ReadOnlyMemoryFiles files(memory);
  Report report;
  // The same memory serves twice: through `files` for reading the contents, and directly as the
  // view of the folder's names and kinds.
  CheckFolder(files, memory, report);
  std::vector<std::string> found;
  for (const Finding& finding : report.findings()) found.push_back(Brief(finding));
  // An expectation and no assertion, so that a case with wrong findings still shows whether its
  // status is wrong as well.
  EXPECT_EQ(found, GetParam().findings);
  EXPECT_EQ(report.Status(), GetParam().status);
}

// An output in the folder "out", as the system names that folder (on
// Windows by its full path).
const std::string kOutputInFolder = "out/x.txt";
// Derived with the platform's own function and the report's own quoting, so the expected texts
// hold whichever way the system spells the folder.
const std::string kOutFolder = Quoted(platform::FolderPartOf(kOutputInFolder));

// A fault: the output named in the folder "out", which is there or not,
// and whose creation the system refuses with `number`.
std::function<void(MemoryFiles&)> OutputInFolder(bool there, int number, bool readOnly) {
  // Captures by value: the function returned is called long after the parameters of OutputInFolder
  // are gone.
  return [=](MemoryFiles& memory) {
    // Replaces the clean control file, since the output name is part of its text; period and
    // columns stay as in the clean folder, so the only finding is that of the output.
    memory.files[kControl] = ControlFile("20091231", "1-4", kOutputInFolder);
    // FolderPartOf gives the same spelling here as in kOutFolder. With the folder absent, the case
    // expects the finding that there is no such folder.
    if (there) memory.folders.insert(platform::FolderPartOf(kOutputInFolder));
    memory.creationRefusal = number;
    memory.readOnlyMount = readOnly;
  };
}

const std::string kLineFewer =
    k2009 +
    " has 1 line fewer than its header and 8760 hours: every hour after a missing line is "
    "shifted, and a run writes an empty line for each hour past the file's end and counts it as "
    "an hour.";

// The output that a run writes in the clean folder, by the program's own
// reading and walk.
std::string OutputOfARun(const MemoryFiles& memory) {
  // The run works on a copy, so its output does not land in the folder of the case by itself; the
  // caller decides what to store under the output name, whole or cut.
  MemoryFiles copy = memory;
  // The control file in `memory` has to be one that the reader accepts, because the settings are
  // used in the next step without a test. The control file of the clean folder is such a one.
  std::optional<ExtractionSettings> settings = ReadControlFile(copy);
  RunExtraction(*settings, copy);
  // The control file must name kOutput as its output, as ControlFile does by default. Under
  // another name this lookup would give an empty string.
  return copy.files[kOutput];
}

// Each row becomes a test of its own, named by the function after the table. A new fault needs
// only a new row, with a name that stays unique once its blanks and signs are taken out.
INSTANTIATE_TEST_SUITE_P(
    Faults, CheckFolderCases,
    testing::Values(
        FolderCase{"a clean folder", [](MemoryFiles&) {}, {}, kCheckClean},
        FolderCase{
            "a missing year",
            [](MemoryFiles& memory) { memory.files[kControl] = ControlFile("20100101", "1-4"); },
            {Expected(Severity::kError,
                      k2010 + " is missing: a run fails there with \"EInOutError : File not "
                              "found\", after the years before it.")},
            kCheckErrors},
        FolderCase{
            "a folder at a data file's name",
            [](MemoryFiles& memory) {
              // The file goes before the folder comes, so that the name stands for one thing only.
              memory.files.erase(k2009);
              memory.folders.insert(k2009);
            },
            {Expected(Severity::kError, k2009 + " is a folder: a run fails when it opens it.")},
            kCheckErrors},
        FolderCase{"a year with a line too few",
                   [](MemoryFiles& memory) {
                     // The file ends in a line feed, so the search starts one byte before it and
                     // finds the end of the line before the last. The byte after that starts hour
                     // 8760, and all from there on goes: the header and 8759 hours stay, each with
                     // its line end.
                     std::string& bytes = memory.files[k2009];
                     bytes.erase(bytes.rfind('\n', bytes.size() - 2) + 1);
                   },
                   {Expected(Severity::kWarning, kLineFewer)},
                   kCheckWarnings},
        FolderCase{"a column past the header",
                   [](MemoryFiles& memory) {
                     // Columns 1 to 4 exist, so the warning has to name column 41 alone.
                     memory.files[kControl] = ControlFile("20091231", "1-4, 41");
                   },
                   {Expected(Severity::kWarning,
                             "column 41 lies past the 40 cells of the header of " + k2009 +
                                 ": it gives empty cells in every line. The data have columns 1 "
                                 "to 40.")},
                   kCheckWarnings},
        FolderCase{"an output name taken",
                   [](MemoryFiles& memory) { memory.files[kOutput] = "old"; },
                   {Expected(Severity::kError,
                             "a run stops with | Error in the ini-file: this name is used, "
                             "change name or delete the old file!")},
                   kCheckErrors},
        FolderCase{"the job done",
                   [](MemoryFiles& memory) { memory.files[kOutput] = OutputOfARun(memory); },
                   {Expected(Severity::kDone,
                             "the job is done: \"out.txt\" holds its complete extract, the "
                             "header and 48 hours, so a run stops with | Error in the ini-file: "
                             "this name is used, change name or delete the old file!")},
                   kCheckErrors},
        FolderCase{"the job done but for its last line",
                   [](MemoryFiles& memory) {
                     std::string output = OutputOfARun(memory);
                     // Two bytes off the end are enough: the output no longer counts as the
                     // complete extract, and the case expects the plain error of a used name in
                     // place of the finished job.
                     memory.files[kOutput] = output.substr(0, output.size() - 2);
                   },
                   {Expected(Severity::kError,
                             "a run stops with | Error in the ini-file: this name is used, "
                             "change name or delete the old file!")},
                   kCheckErrors},
        FolderCase{"a workbook under the data file's name",
                   [](MemoryFiles& memory) {
                     memory.files[k2009] =
                         "PK\x03\x04\x14\0\x06\0\x08\0\r\n" + std::string(5000, '\x91');
                   },
                   {Expected(Severity::kWarning,
                             k2009 + " is a workbook of a spreadsheet, no text table: it begins "
                                     "with the bytes 50 4B 03 04 (PK) of a ZIP archive, as an "
                                     "Office Open XML workbook (.xlsx) does. A run reads its bytes "
                                     "as lines of text and writes what they give.")},
                   kCheckWarnings},
        FolderCase{"a byte-order mark before the header",
                   [](MemoryFiles& memory) { memory.files[k2009].insert(0, "\xEF\xBB\xBF"); },
                   {Expected(Severity::kWarning,
                             k2009 + " begins with a byte-order mark (the bytes EF BB BF that an "
                                     "editor writes before UTF-8) before its header: a run copies "
                                     "it into the output's header, before the first name \"Date\", "
                                     "so that a program that reads the output does not find that "
                                     "column by its name.")},
                   kCheckWarnings},
        FolderCase{"a symbolic link that leads nowhere at the output name",
                   [](MemoryFiles& memory) { memory.danglingLinks.insert(kOutput); },
                   {Expected(Severity::kError,
                             "a run fails when it creates the output with \"EInOutError : Access "
                             "denied\", since a symbolic link that leads nowhere has its name.")},
                   kCheckErrors},
        FolderCase{"an output folder this user may not write",
                   OutputInFolder(true, kAccessDenied, false),
                   {Expected(Severity::kError,
                             "a run fails when it creates the output with \"EInOutError : Access "
                             "denied\", since this user may not write in its folder " +
                                 kOutFolder + ".")},
                   kCheckErrors},
        FolderCase{"an output folder on a file system mounted read-only",
                   OutputInFolder(true, kAccessDenied, true),
                   {Expected(Severity::kError,
                             "a run fails when it creates the output with \"EInOutError : Access "
                             "denied\", since its folder " +
                                 kOutFolder + " lies on a file system mounted read-only.")},
                   kCheckErrors},
        FolderCase{"a missing output folder",
                   OutputInFolder(false, kFileNotFound, false),
                   {Expected(Severity::kError,
                             "a run fails when it creates the output with \"EInOutError : File "
                             "not found\", since there is no folder " +
                                 kOutFolder + ".")},
                   kCheckErrors},
        FolderCase{"a data file held by another program",
                   [](MemoryFiles& memory) { memory.held.insert(k2009); },
                   {Expected(Severity::kError,
                             k2009 + " is held by another program: a run fails when it opens it, "
                                     "with \"EInOutError : Access denied\".")},
                   kCheckErrors},
        FolderCase{"the control file held by another program",
                   [](MemoryFiles& memory) { memory.held.insert(kControl); },
                   {Expected(Severity::kError,
                             kControl + " is held by another program: a run fails when it opens "
                                        "it, with \"EInOutError : Access denied\".")},
                   kCheckErrors},
        FolderCase{"a marker of two = before the marker a run takes",
                   [](MemoryFiles& memory) {
                     std::string& control = memory.files[kControl];
                     control = "== NOTES\r\n" + control;
                   },
                   {Expected(Severity::kWarning,
                             "\"== NOTES\" looks like the marker line, but it begins with two = "
                             "only, and a run takes only a line whose first three bytes are ===: "
                             "it takes line 2 for the marker line and reads lines 3 to 8 as the "
                             "six control lines.")},
                   kCheckWarnings},
        FolderCase{"a missing control file beside one in another letter case",
                   [](MemoryFiles& memory) {
                     // The contents are copied under the other name before the entry is erased;
                     // the other order would copy an empty file.
                     memory.files["vantrimoleks.ini"] = memory.files[kControl];
                     memory.files.erase(kControl);
                   },
                   {Expected(Severity::kError,
                             "a run would write an example control file Vantrimoleks.ini here "
                             "and stop. | There is \"vantrimoleks.ini\": name it Vantrimoleks.ini "
                             "(the letter case counts).")},
                   kCheckErrors}),
    [](const testing::TestParamInfo<FolderCase>& row) {
      // GoogleTest takes only letters, digits and underscores in the name of a case, so the rest
      // is dropped: "a clean folder" becomes "acleanfolder".
      std::string name;
      for (const char* c = row.param.name; *c != 0; ++c) {
        // The cast is needed because isalnum is undefined for a negative value, which a plain char
        // beyond ASCII may have.
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      }
      return name;
    });

// Where a finding is, rendered as a compiler lists it: the data file's line
// before what it has.
TEST(CheckFolder, PlacesALineOfADataFileBeforeWhatItHas) {
  MemoryFiles memory;
  memory.files[kControl] = ControlFile("20091231", "1-4");
  std::string year = DataYear(2009);
  std::size_t third = year.find('\n', year.find('\n') + 1) + 1;  // line 3 starts here
  year.insert(year.find('\t', third), "\tone more");
  memory.files[k2009] = year;
  ReadOnlyMemoryFiles files(memory);
  Report report;
  CheckFolder(files, memory, report);
  // An assertion, since front() of an empty list is undefined; the test has to end here if nothing
  // was found.
  ASSERT_EQ(report.findings().size(), 1u);
  const Finding& uneven = report.findings().front();
  EXPECT_EQ(uneven.file, k2009);
  EXPECT_EQ(uneven.line, 3u);
  const std::string headline = "  Warning: line 3 of " + k2009 + " has 41 cells, its header 40:";
  bool shown = false;
  // rfind from position 0 can match only at the start of the line, so this tests for the prefix.
  // What follows the colon is not compared.
  for (const std::string& line : report.lines()) shown = shown || line.rfind(headline, 0) == 0;
  EXPECT_TRUE(shown);
}

// A data file in a folder of the working folder, none here: the check names
// that folder.
TEST(CheckFolder, NamesTheFolderThatHoldsTheDataFiles) {
  MemoryFiles memory;
  memory.files[kControl] = ControlFile("20091231", "1-4");
  // The folder and the file in it are entered separately: the check is to see "data" as a folder
  // among the names here, and the data file only below it.
  memory.folders.insert("data");
  memory.files["data/" + k2009] = "header\r\n";
  ReadOnlyMemoryFiles files(memory);
  Report report;
  CheckFolder(files, memory, report);
  ASSERT_FALSE(report.findings().empty());
  // The finding looked at is the last one; others before it would not fail this test.
  const Finding& missing = report.findings().back();
  // Asserted before the index below, which needs a detail to be there.
  ASSERT_EQ(missing.details.size(), 1u);
  EXPECT_EQ(missing.details[0].text,
            "The folder \"data\" here holds " + k2009 +
                ": run the check and the program in \"data\", where the data files are, with "
                "the control file there.");
}

}  // namespace
