// The form's reads of its folder and the check of the folder with the
// edited control file served from memory: nothing on disk is created or
// changed, and the findings are those of the edited values.
#include "form/form_folder.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "form/form_model.h"
#include "form/served_files.h"
#include "tests/latin1_codec.h"
#include "tests/test_support.h"
#include "textio/data_layout.h"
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

// `name` held as another program holds a file so that a run's open of it
// fails: on Linux with an exclusive flock, on Windows open for writing and
// sharing reading, as a spreadsheet holds a file it has open.
class HeldFile {
 public:
  explicit HeldFile(const std::string& name) {
#ifdef _WIN32
    handle_ = ::CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    held_ = handle_ != INVALID_HANDLE_VALUE;
#else
    fd_ = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
    held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
#endif
  }
  ~HeldFile() {
#ifdef _WIN32
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
#else
    if (fd_ >= 0) ::close(fd_);
#endif
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  bool held() const { return held_; }

 private:
#ifdef _WIN32
  HANDLE handle_ = INVALID_HANDLE_VALUE;
#else
  int fd_ = -1;
#endif
  bool held_ = false;
};

// The first cell of the header of `year`'s data file.
std::string FirstHeaderCell(std::int32_t year) {
  std::string header = ReadBytes(DataFileName(year));
  return header.substr(0, header.find_first_of("\t\r\n"));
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
// in the control file, or by the section of the report it stands under; a
// finding of the control file as a whole or of a data file marks none.
TEST_F(FolderOfTwoYears, EachFindingOfTheCheckHasTheFieldItIsAbout) {
  // The complete extract of column 1 on the last day of 2009, as a run
  // leaves it: its header and 24 lines.
  std::string done = FirstHeaderCell(2009) + "\r\n";
  for (int hour = 0; hour < 24; ++hour) done += "x\r\n";
  struct Case {
    std::vector<std::pair<std::string, std::string>> edits;  // of the example
    const char* words;                                       // in the finding's lines
    bool error;
    int field;
    const char* held = nullptr;  // a file another program holds meanwhile
    const char* file = nullptr;  // a file written for the case
    std::string bytes = "";
  };
  const Case kCases[] = {
      // About a line of the control file.
      {{{"20090301", "20090231"}}, "20090231 is no date of the calendar", true, kFirstDayLine},
      {{{"20101031", "20081031"}}, "Last day to extract YYYYMMDD: 20081031", true, kLastDayLine},
      {{{"1-4, 33-20, 34", "4--3"}}, "illegal subrange", true, kColumnLine},
      {{{"(\t)", "(\t"}}, "Delimiter in the output table: (\t", true, kDelimiterLine},
      {{{"(?)", "?"}}, "Missing entry in the output: ?", true, kMissingCodeLine},
      {{{"Morvela test extract.xl", "Morvela_2009_data.xls"}},
       "this name is used",
       true,
       kOutputNameLine},
      {{{"20090301",
         "2009\xC2\xA0"
         "0301"}},
       "U+00A0",
       true,
       kFirstDayLine},
      {{{"20101031", "20101031\xE2\x80\x8B"}}, "U+200B", true, kLastDayLine},
      // The job done: the output holds this job's extract.
      {{{"20090301", "20091231"},
        {"20101031", "20091231"},
        {"1-4, 33-20, 34", "1"},
        {"Morvela test extract.xl", "done.txt"}},
       "Done: line 13: the job is done",
       false,
       kOutputNameLine,
       nullptr,
       "done.txt",
       done},
      // A line before the marker that looks like it: the lines a run reads
      // instead are the fields.
      {{{"=============================== CONTROL", " =============================== CONTROL"}},
       "Warning: line 7: \" =====",
       false,
       -1},
      {{{"=============================== CONTROL", " =============================== CONTROL"}},
       "line 15: read as the first day",
       true,
       kFirstDayLine},
      // About a value in its section of the report.
      {{{"20090301", "200903+1"}}, "which a run reads", false, kFirstDayLine},
      {{{"1-4, 33-20, 34", "1 2 3"}}, "123", false, kColumnLine},
      {{{"1-4, 33-20, 34", "1 2, 4--3"}}, "Warning: the column list", false, kColumnLine},
      {{{"1-4, 33-20, 34", "1-4, 41"}}, "column 41 lies past", false, kColumnLine},
      {{{"(\t)", "abc"}}, "the letter b", false, kDelimiterLine},
      {{{"(?)", "(\t)"}}, "holds the delimiter", false, kMissingCodeLine},
      {{{"(?)", "999"}}, "which looks lost", false, kMissingCodeLine},
      {{{"Morvela test extract.xl", "no folder/out.txt"}},
       "there is no folder",
       true,
       kOutputNameLine},
      {{{"Morvela test extract.xl", "Morvela_2011_data.xls"}},
       "Morvela_2011_data.xls is that of",
       false,
       kOutputNameLine},
      // What has a taken output name: a remark beside the stop.
      {{{"Morvela test extract.xl", "Morvela_2010_data.xls"}},
       "It is the data file of 2010: keep",
       false,
       kOutputNameLine},
      // About no field: the control file as a whole, a data file.
      {{}, "Vantrimoleks.ini is held by another program", true, -1, "Vantrimoleks.ini"},
      {{}, "Morvela_2010_data.xls is held by another program", true, -1, "Morvela_2010_data.xls"},
      {{},
       "is a workbook of a spreadsheet",
       false,
       -1,
       nullptr,
       "Morvela_2010_data.xls",
       std::string("PK\x03\x04\x14\0\x06\0", 8)},
      {{{"20101031", "20111031"}}, "Morvela_2011_data.xls is missing", true, -1},
  };
  for (const Case& c : kCases) {
    std::string bytes = ExampleControlFileBytes();
    for (const auto& [from, to] : c.edits) bytes = Replaced(bytes, from, to);
    WriteBytes("Vantrimoleks.ini", bytes);
    if (c.file != nullptr) WriteBytes(c.file, c.bytes);
    FormCheck check;
    {
      std::unique_ptr<HeldFile> holder;
      if (c.held != nullptr) holder = std::make_unique<HeldFile>(c.held);
      ASSERT_TRUE(holder == nullptr || holder->held()) << c.held;
      check = CheckWithControlFile(bytes, disk, view);
    }
    if (c.file != nullptr) fs::remove(c.file);
    fs::remove(DataFileName(2010));
    ASSERT_TRUE(WriteSampleYear(".", 2010, 40));
    const FormFinding* found = nullptr;
    for (const FormFinding& finding : check.findings) {
      if (Joined({finding}).find(c.words) != std::string::npos) found = &finding;
    }
    ASSERT_NE(found, nullptr) << c.words << ":\n" << Joined(check.findings);
    EXPECT_EQ(found->error, c.error) << c.words;
    EXPECT_EQ(found->field, c.field) << c.words << ":\n" << Joined({*found});
  }
}

// The window's lines hold no mark of a part and no byte that would control
// what shows them: a header's name in the ANSI code page by its characters,
// a control byte of a value as \xNN.
TEST_F(FolderOfTwoYears, FindingsAreShownInUtf8WithoutMarksOrControlBytes) {
  // 2010's header names column 2 "T \xB0C" (the degree sign in ANSI), 2009's
  // another way: the check tells where the headers differ.
  std::string year = ReadBytes(DataFileName(2010));
  std::size_t second = year.find('\t') + 1;
  year.replace(second, year.find('\t', second) - second,
               "T \xB0"
               "C");
  WriteBytes(DataFileName(2010), year);
  std::string bytes = Replaced(ExampleControlFileBytes(), "(?)", "(\x01?)");
  const platform::CodePage latin1 = Latin1CodePage();
  for (const FormCheck& check :
       {CheckWithControlFile(bytes, disk, view, latin1), CheckWithControlFile(bytes, disk, view)}) {
    const std::string joined = Joined(check.findings);
    for (char c : joined) {
      auto byte = static_cast<unsigned char>(c);
      EXPECT_TRUE(byte >= 0x20 || c == '\n') << "byte " << int{byte} << " in\n" << joined;
    }
    EXPECT_NE(joined.find("\\x01?"), std::string::npos) << joined;
  }
  const std::string shown = Joined(CheckWithControlFile(bytes, disk, view, latin1).findings);
  EXPECT_NE(shown.find("\"T \xC2\xB0"
                       "C\""),
            std::string::npos)
      << shown;
}

// Where the check says what a run makes of a value, the form says nothing
// of its own: one finding for a code that holds the delimiter, a name of a
// data file (there or not), a frame of the same letter.
TEST_F(FolderOfTwoYears, TellsWhatARunMakesOfAValueOnce) {
  struct Case {
    int field;
    std::string value;  // as typed
    const char* words;
  };
  const Case kCases[] = {
      {kMissingCodeLine, "n\ta", "holds the delimiter"},
      {kOutputNameLine, "Morvela_2011_data.xls", "the data file of"},
      {kOutputNameLine, "Morvela_2009_data.xls", "the data file of"},
  };
  for (const Case& c : kCases) {
    FormModel model(ExampleControlFileBytes(), kLatin1);
    if (c.field == kMissingCodeLine) model.SetMissingCode(c.value);
    if (c.field == kOutputNameLine) model.SetOutputName(c.value);
    std::string all;
    for (const std::string& note : model.Notes()) all += note + "\n";
    all += Joined(CheckWithControlFile(model.SavedBytes(), disk, view).findings);
    std::size_t told = 0;
    for (std::size_t at = all.find(c.words); at != std::string::npos;
         at = all.find(c.words, at + 1)) {
      ++told;
    }
    EXPECT_EQ(told, 1u) << all;
  }
  // A code framed by the same digit: the field cannot show it, and the
  // check tells how a run reads it.
  FormModel model(Replaced(ExampleControlFileBytes(), "(?)", "999"), kLatin1);
  EXPECT_EQ(model.MissingCode(), std::nullopt);
  EXPECT_TRUE(model.Notes().empty());
  EXPECT_NE(Joined(CheckWithControlFile(model.SavedBytes(), disk, view).findings)
                .find("byte of \"999\" are taken as its frame, which looks lost"),
            std::string::npos);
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
