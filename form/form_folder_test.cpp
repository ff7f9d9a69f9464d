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

}  // namespace

TEST(CheckWithControlFile, ChecksTheEditedValuesAndChangesNothingOnDisk) {
  TempFolder folder;
  ASSERT_TRUE(WriteSampleYear(".", 2009, 40));
  ASSERT_TRUE(WriteSampleYear(".", 2010, 40));
  WriteBytes("Vantrimoleks.ini", "what the disk holds is not read\r\n");
  const std::set<std::string> before = Listing();
  DiskFiles disk;
  DiskFolder view;
  FormModel model(ExampleControlFileBytes());
  FormCheck clean = CheckWithControlFile(model.SavedBytes(), disk, view);
  EXPECT_EQ(clean.status, 0) << (clean.lines.empty() ? "" : clean.lines[0][0]);
  EXPECT_TRUE(clean.findings.empty());

  model.SetOutputName("Morvela_2010_data.xls");
  model.SetDay(kLastDayLine, {2011, 1, 31});
  FormCheck refused = CheckWithControlFile(model.SavedBytes(), disk, view);
  EXPECT_EQ(refused.status, 2);
  std::set<int> fields;
  for (const Finding& finding : refused.findings) {
    fields.insert(FieldOfFinding(finding, model.reading()));
  }
  EXPECT_EQ(fields.count(kOutputNameLine), 1u);
  bool used = false;
  for (const auto& lines : refused.lines) {
    for (const std::string& line : lines)
      used = used || line.find("this name is used") != std::string::npos;
  }
  EXPECT_TRUE(used);
  EXPECT_EQ(refused.lines.size(), refused.findings.size());
  EXPECT_EQ(Listing(), before);
}

TEST(CheckWithControlFile, MarksAFieldByTheLineOfItsFinding) {
  FormModel model(Replaced(ExampleControlFileBytes(), "20101031", "20101032"));
  Finding finding;
  finding.severity = Severity::kError;
  finding.file = "Vantrimoleks.ini";
  finding.line = 9;
  EXPECT_EQ(FieldOfFinding(finding, model.reading()), kLastDayLine);
  finding.file = "";
  finding.line = 0;
  finding.topic = Topic::kMissingCode;
  EXPECT_EQ(FieldOfFinding(finding, model.reading()), kMissingCodeLine);
  finding.topic = Topic::kDataFiles;
  EXPECT_EQ(FieldOfFinding(finding, model.reading()), -1);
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
