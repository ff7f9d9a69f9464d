// The form's reads of its folder and the check of the folder with the
// edited control file served from memory: nothing on disk is created or
// changed, and the findings are those of the edited values.
#include "form/form_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "form/form_model.h"
#include "form/served_files.h"
#include "tests/test_support.h"
#include "tools/sample_data.h"

namespace {

namespace fs = std::filesystem;

// Every name of the folder with its size and the time it was last written.
std::set<std::string> Listing() {
  std::set<std::string> listing;
  for (const auto& entry : fs::directory_iterator(".")) {
    std::string line = entry.path().filename().string();
    if (entry.is_regular_file()) {
      line += " " + std::to_string(entry.file_size()) + " " +
              std::to_string(entry.last_write_time().time_since_epoch().count());
    }
    listing.insert(line);
  }
  return listing;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// Every line of the findings, one after another.
std::string Joined(const std::vector<FormFinding>& findings) {
  std::string joined;
  for (const FormFinding& finding : findings) {
    for (const std::string& line : finding.lines) joined += line + "\n";
  }
  return joined;
}

// The UTF-16 of ASCII bytes, little-endian after its mark.
std::string Utf16Of(const std::string& ascii) {
  std::string out = "\xFF\xFE";
  for (char c : ascii) out += std::string{c, '\0'};
  return out;
}

// The example control file without its lines from `line` (from 1) on.
std::string ExampleUpTo(int line) {
  std::string bytes = ExampleControlFileBytes();
  std::size_t end = 0;
  for (int n = 1; n < line; ++n) end = bytes.find("\r\n", end) + 2;
  return bytes.substr(0, end);
}

// A folder of the data files of 2009 and 2010, 40 columns each.
class FolderOfTwoYears : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteSampleYear(".", 2009, 40));
    ASSERT_TRUE(WriteSampleYear(".", 2010, 40));
  }
  TempFolder folder;
  DiskFiles disk;
  DiskFolder view;
};

}  // namespace

TEST_F(FolderOfTwoYears, TheCheckOfTheEditedValuesChangesNothingOnDisk) {
  WriteBytes("Vantrimoleks.ini", "what the disk holds is not read\r\n");
  const std::set<std::string> before = Listing();
  FormModel model(ExampleControlFileBytes());
  FormCheck clean = CheckWithControlFile(model.SavedBytes(), disk, view);
  EXPECT_EQ(clean.status, 0) << Joined(clean.findings);
  EXPECT_TRUE(clean.findings.empty());

  model.SetOutputName("Morvela_2010_data.xls");
  model.SetDay(kLastDayLine, {2011, 1, 31});
  FormCheck refused = CheckWithControlFile(model.SavedBytes(), disk, view);
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(Joined(refused.findings).find("this name is used"), std::string::npos);
  EXPECT_TRUE(FindingsSaveMends(Utf16Of(model.SavedBytes()), disk, view).size() > 0);
  EXPECT_EQ(Listing(), before);
}

// Each finding marks the field of the control line it is about: by its line
// in the control file, or by the section of the report it stands under.
TEST_F(FolderOfTwoYears, EachFindingOfTheCheckHasTheFieldItIsAbout) {
  struct Case {
    const char* from;
    const char* to;
    const char* words;  // in the finding's lines
    bool error;
    int field;
  };
  const Case kCases[] = {
      // About a line of the control file.
      {"20090301", "20090231", "20090231 is no date of the calendar", true, kFirstDayLine},
      {"20101031", "20081031", "Last day to extract YYYYMMDD: 20081031", true, kLastDayLine},
      {"1-4, 33-20, 34", "4--3", "illegal subrange", true, kColumnLine},
      {"(\t)", "(\t", "Delimiter in the output table: (\t", true, kDelimiterLine},
      {"(?)", "?", "Missing entry in the output: ?", true, kMissingCodeLine},
      {"Morvela test extract.xl", "Morvela_2009_data.xls", "this name is used", true,
       kOutputNameLine},
      // About a value in its section of the report.
      {"20090301", "200903+1", "which a run reads", false, kFirstDayLine},
      {"1-4, 33-20, 34", "1 2 3", "123", false, kColumnLine},
      {"1-4, 33-20, 34", "1 2, 4--3", "Warning: the column list", false, kColumnLine},
      {"1-4, 33-20, 34", "1-4, 41", "column 41 lies past", false, kColumnLine},
      {"(\t)", "abc", "the letter b", false, kDelimiterLine},
      {"(?)", "(\t)", "holds the delimiter", false, kMissingCodeLine},
      {"Morvela test extract.xl", "no folder/out.txt", "there is no folder", true, kOutputNameLine},
      // About no field.
      {"20101031", "20111031", "Morvela_2011_data.xls is missing", true, -1},
  };
  for (const Case& c : kCases) {
    std::string bytes = Replaced(ExampleControlFileBytes(), c.from, c.to);
    FormCheck check = CheckWithControlFile(bytes, disk, view);
    const FormFinding* found = nullptr;
    for (const FormFinding& finding : check.findings) {
      if (Joined({finding}).find(c.words) != std::string::npos) found = &finding;
    }
    ASSERT_NE(found, nullptr) << c.to << ":\n" << Joined(check.findings);
    EXPECT_EQ(found->error, c.error) << c.to;
    EXPECT_EQ(found->field, c.field) << c.to << ":\n" << Joined({*found});
  }
}

// The check's words for a file that Save mends, as it is on disk, which the
// check of the mended file no longer gives; nothing for a file that Save
// leaves as it is.
TEST_F(FolderOfTwoYears, FindingsSaveMendsAreThoseOfTheFileAsItIs) {
  const std::string example = ExampleControlFileBytes();
  struct Case {
    std::string bytes;
    std::size_t count;
    std::vector<std::string> words;  // in their order
  };
  const Case kCases[] = {
      {example, 0, {}},
      {Replaced(example, "20090301", "2009030"), 0, {}},
      {Utf16Of(example),
       1,
       {"Error: the control file is written in UTF-16", "Error in the ini-file: no === line"}},
      // A run reads the block after the next === line instead.
      {"\xEF\xBB\xBF" + example.substr(example.find("===")),
       6,
       {"Warning: line 1: begins with a byte-order mark",
        "reads lines 9 to 14 as the six control lines", "Error: line 9: read as the first day"}},
      {Replaced(Replaced(example, "=============================== CONTROL", "CONTROL"),
                "=============================== EXPLANATIONS", "EXPLANATIONS"),
       1,
       {"Error: a run stops with", "Error in the ini-file: no === line in the ini-file"}},
      {Replaced(ExampleUpTo(11), "20090301", "2009030"),
       3,
       {"Error: line 11: once that is mended", "(line 11 is empty: the file ends before",
        "Error: line 12: once that is mended", "Error: line 13: once that is mended"}},
  };
  for (const Case& c : kCases) {
    std::vector<FormFinding> found = FindingsSaveMends(c.bytes, disk, view);
    std::string joined = Joined(found);
    EXPECT_EQ(found.size(), c.count) << joined;
    std::size_t at = 0;
    for (const std::string& words : c.words) {
      at = joined.find(words, at);
      ASSERT_NE(at, std::string::npos) << words << " in\n" << joined;
    }
  }
}

TEST(ReadControlFileBytes, ReadsTheFileWholeOrSaysWhyNot) {
  TempFolder folder;
  DiskFiles disk;
  ReadOnlyDiskFiles files(disk);
  std::string why = "x";
  EXPECT_EQ(ReadControlFileBytes(files, why), std::nullopt);
  EXPECT_EQ(why, "");
  WriteBytes("Vantrimoleks.ini", std::string("a\0b\r\n", 5));
  EXPECT_EQ(ReadControlFileBytes(files, why), std::string("a\0b\r\n", 5));
  fs::remove("Vantrimoleks.ini");
  fs::create_directory("Vantrimoleks.ini");
  EXPECT_EQ(ReadControlFileBytes(files, why), std::nullopt);
  EXPECT_EQ(why, "Vantrimoleks.ini cannot be read: Access denied.");
}

TEST(DataYearsPresent, NamesTheYearsWhoseDataFilesAreThere) {
  TempFolder folder;
  WriteBytes("Morvela_2004_data.xls", "");
  WriteBytes("Morvela_2011_data.xls", "");
  WriteBytes("Morvela_2015_data.xls", "");
  fs::create_directory("Morvela_2012_data.xls");
  DiskFolder view;
  EXPECT_EQ(DataYearsPresent(view), (std::vector<std::int32_t>{2004, 2011}));
}
