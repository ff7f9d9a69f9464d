// The form's model over control files in memory: what Save writes is read by
// the program's own reader exactly as the fields show it, edits touch only
// their own values, and what the fields cannot show stays as it was.
#include "form/form_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/control_reader.h"
#include "form/served_files.h"
#include "platform/windows_names.h"
#include "tests/latin1_codec.h"
#include "tests/memory_files.h"
#include "tests/reference.h"
#include "tests/stop_of.h"
#include "tests/test_support.h"

namespace {

ExtractionSettings RunReads(const std::string& bytes) {
  MemoryFiles files;
  files.files["Vantrimoleks.ini"] = bytes;
  std::optional<std::string> stop;
  std::optional<ExtractionSettings> settings;
  stop = StopOf([&] { settings = ReadControlFile(files); });
  EXPECT_EQ(stop, std::nullopt) << bytes;
  return settings.value_or(ExtractionSettings{});
}

// A name or code as the run takes its bytes (the Windows side's rule).
std::string TakenAsText(const std::string& bytes) {
  return platform::names::IsUtf8Name(bytes) ? bytes : Utf8OfLatin1(bytes);
}

std::string DayText(const Day& day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", day.year, day.month, day.day);
  return text;
}

// `text` with its first `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// Files laid out otherwise than the example: LF and lone CR line ends,
// labels without colons, notes after the block, the block at the end.
std::vector<std::string> Layouts() {
  return {
      ExampleControlFileBytes(),
      "my notes\n=== mine\nFirst day: 20090301\n20101031\nColumns 1-4\n(;)\nMissing: (?)\n"
      "Output: out.txt\nmore notes\n",
      "===\rFirst:20090301\rLast:20101031\rColumns:1\rDelimiter:(;)\rMissing:()\rOut:x.txt",
      "notes\r\n===\r\nFirst: 20090301\r\n",  // lines added
      "no block at all",                      // marker and lines added
  };
}

struct Picked {
  Day first;
  Day last;
  std::vector<std::int32_t> columns;
  std::string delimiter;
  std::string code;
  std::string name;
};

}  // namespace

TEST(FormModel, WritesWhatTheProgramsReaderReadsAsTheFieldsShowIt) {
  const std::pair<Day, Day> periods[] = {{{2004, 1, 1}, {2014, 12, 31}},
                                         {{2009, 3, 1}, {2010, 10, 31}},
                                         {{2012, 2, 29}, {2012, 2, 29}}};
  const std::vector<std::int32_t> columnLists[] = {
      {1}, {1, 2, 3, 4, 33, 32, 31, 30, 20, 34}, {333, 1, 2}, {5, 5}};
  const std::string delimiters[] = {"\t", ";", ",", " ", "|", ":", "(", "\xC3\xA4"};
  const std::string codes[] = {"", "?", "NA", " ", "(x)", ";", ":", "-999", "a\tb", "\xC3\xA4"};
  const std::string names[] = {"out.txt",         "C:\\x\\out.txt",   "res/a b.txt",
                               "M\xC3\xA4rz.txt", "\xE6\x97\xA5.txt", "ab:y"};
  int combinations = 0;
  for (const std::string& layout : Layouts()) {
    for (const auto& period : periods) {
      for (const auto& columns : columnLists) {
        for (const std::string& delimiter : delimiters) {
          for (const std::string& code : codes) {
            for (const std::string& name : names) {
              Picked p{period.first, period.second, columns, delimiter, code, name};
              FormModel model(layout, kLatin1);
              model.SetDay(kFirstDayLine, p.first);
              model.SetDay(kLastDayLine, p.last);
              model.SetColumns(p.columns);
              model.SetDelimiter(p.delimiter);
              model.SetMissingCode(p.code);
              model.SetOutputName(p.name);
              if (!model.Refusal(kOutputNameLine).empty()) {
                EXPECT_EQ(p.name, "ab:y");  // a name Windows refuses is never written
                continue;
              }
              ++combinations;
              std::string bytes = model.SavedBytes();
              ExtractionSettings run = RunReads(bytes);
              // The fields show what was picked...
              ASSERT_EQ(model.DayOf(kFirstDayLine), p.first) << bytes;
              ASSERT_EQ(model.DayOf(kLastDayLine), p.last);
              ASSERT_EQ(model.Columns(), p.columns);
              ASSERT_EQ(model.Delimiter(), ValueBytes(p.delimiter, kLatin1)[0]);
              ASSERT_EQ(model.MissingCode(), p.code);
              ASSERT_EQ(model.OutputName(), p.name);
              // ... and a run reads exactly that.
              ASSERT_EQ(run.firstDay, DayText(p.first)) << bytes;
              ASSERT_EQ(run.lastDay, DayText(p.last));
              ASSERT_EQ(run.columns, p.columns);
              ASSERT_EQ(std::string(1, run.delimiter), ValueBytes(p.delimiter, kLatin1));
              ASSERT_EQ(TakenAsText(run.missingCode), p.code);
              ASSERT_EQ(TakenAsText(run.outputName), p.name);
              // A plain reading of the file agrees.
              ExtractionSettings plain = ReferenceSettings(bytes);
              ASSERT_EQ(plain.missingCode, run.missingCode);
              ASSERT_EQ(plain.outputName, run.outputName);
              ASSERT_EQ(plain.delimiter, run.delimiter);
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(combinations, 5 * 3 * 4 * 8 * 10 * 5);
}

TEST(FormModel, TakesTypedColumnTextAsItIsTypedAndShowsHowARunReadsIt) {
  FormModel model(ExampleControlFileBytes(), kLatin1);
  model.SetColumnText("1 2 3");
  EXPECT_EQ(model.Columns(), std::vector<std::int32_t>{123});
  EXPECT_EQ(RunReads(model.SavedBytes()).columns, std::vector<std::int32_t>{123});
  EXPECT_NE(model.SavedBytes().find("   List of columns to extract: 1 2 3\r\n"), std::string::npos);
  model.SetColumnText("1--3");
  EXPECT_EQ(model.Columns(), std::nullopt);  // the check tells why
  EXPECT_EQ(model.ValueText(kColumnLine), " 1--3");
  std::vector<std::int32_t> many;
  for (int round = 0; round < 100; ++round) {
    for (std::int32_t c = 1; c <= 9; c += 2) many.push_back(c);
  }
  model.SetColumns(many);  // 1, 3, 5, 7, 9 ... a hundred times: 1498 characters
  EXPECT_NE(model.Refusal(kColumnLine).find("the shortest form of this list is 1498 characters"),
            std::string::npos);
  EXPECT_EQ(model.ValueText(kColumnLine), " 1--3");
}

TEST(FormModel, StartsFromTheExampleWhereThereIsNoControlFile) {
  FormModel model(std::nullopt, kLatin1);
  EXPECT_TRUE(model.NewFile());
  EXPECT_TRUE(model.Dirty());
  EXPECT_EQ(model.SavedBytes(), ExampleControlFile());
  EXPECT_EQ(model.DayOf(kFirstDayLine), (Day{2009, 3, 1}));
  EXPECT_EQ(model.Delimiter(), '\t');
  EXPECT_EQ(model.MissingCode(), "?");
  EXPECT_EQ(model.OutputName(), "Morvela test extract.xl");
  EXPECT_EQ(model.Notes().front().substr(0, 38), "There is no Vantrimoleks.ini in this f");
  model.Saved();
  EXPECT_FALSE(model.NewFile());
  EXPECT_FALSE(model.Dirty());
}

TEST(FormModel, LeavesALineAsItIsWhenTheValueEditedIsTheFilesOwn) {
  std::string file = Replaced(ExampleControlFileBytes(), "(?)", "  [?]  ");
  file = Replaced(file, "1-4, 33-20, 34", "1,2,3,4,33-20,34");
  FormModel model(file, kLatin1);
  model.SetMissingCode("?");
  model.SetColumns(*model.Columns());
  model.SetDelimiter("\t");
  model.SetOutputName("Morvela test extract.xl");
  model.SetDay(kFirstDayLine, {2009, 3, 1});
  EXPECT_FALSE(model.Dirty());
  EXPECT_EQ(model.SavedBytes(), file);
  model.SetMissingCode("NA");
  EXPECT_EQ(model.SavedBytes(), Replaced(file, "[?]  ", "(NA)"));
  model.SetMissingCode("?");
  EXPECT_EQ(model.SavedBytes(), file);
}

TEST(FormModel, RefusesAValueItWouldNotWriteAndKeepsTheLast) {
  FormModel model(ExampleControlFileBytes(), kLatin1);
  model.SetOutputName("first.txt");
  model.SetOutputName("a?b.txt");
  EXPECT_TRUE(model.Refuses());
  EXPECT_EQ(model.OutputName(), "first.txt");
  EXPECT_EQ(model.Notes().back().substr(0, 26), "Output file: not taken, Wi");
  model.SetOutputName("second.txt");
  EXPECT_FALSE(model.Refuses());
  EXPECT_EQ(model.OutputName(), "second.txt");
}

// What a run makes of the values is the check's to say (form_folder.h): the
// model has no word of its own for a code that holds the delimiter or a
// name of a data file.
TEST(FormModel, LeavesWhatARunMakesOfTheValuesToTheCheck) {
  FormModel model(ExampleControlFileBytes(), kLatin1);
  model.SetDelimiter(";");
  model.SetMissingCode("n;a");
  model.SetOutputName("Morvela_2011_data.xls");
  EXPECT_TRUE(model.Notes().empty());
  EXPECT_EQ(model.MissingCode(), "n;a");
  EXPECT_EQ(model.OutputName(), "Morvela_2011_data.xls");
  // A frame of two kinds of bracket is one: the field shows the code, and
  // the check warns of the frame.
  FormModel mismatched(Replaced(ExampleControlFileBytes(), "(?)", "(?]"), kLatin1);
  EXPECT_EQ(mismatched.MissingCode(), "?");
}

struct UnshownCase {
  const char* name;
  std::string file;
  int line;             // the field that cannot show its value
  std::string text;     // the value as the field shows it instead
  bool mended = false;  // Save mends the file as well
};

TEST(FormModel, OpensValuesTheFieldsCannotShowAndKeepsThemByteForByte) {
  const std::string example = ExampleControlFileBytes();
  std::string utf16 = "\xFF\xFE";
  for (char c : Replaced(example, "20090301", "20090231")) {
    utf16 += c;
    utf16 += '\0';
  }
  const UnshownCase cases[] = {
      {"no such day", Replaced(example, "20090301", "20090231"), kFirstDayLine, "20090231"},
      {"another form", Replaced(example, "20101031", "2010-10-31"), kLastDayLine, "2010-10-31"},
      {"before the data", Replaced(example, "20090301", "20030301"), kFirstDayLine, "20030301"},
      {"a range to -3", Replaced(example, "1-4, 33-20, 34", "1--3"), kColumnLine, " 1--3"},
      {"three letters", Replaced(example, "(\t)", "abc"), kDelimiterLine, "abc"},
      {"a code framed by letters", Replaced(example, "(?)", "NA"), kMissingCodeLine, "NA"},
      {"a code framed by digits", Replaced(example, "(?)", "-999"), kMissingCodeLine, "-999"},
      {"a code framed by the same digit", Replaced(example, "(?)", "999"), kMissingCodeLine, "999"},
      {"a delimiter framed by hyphens", Replaced(example, "(\t)", "-;-"), kDelimiterLine, "-;-"},
      {"a frame alone", Replaced(example, "(?)", "?"), kMissingCodeLine, "?"},
      {"a long value", Replaced(example, "(?)", "(" + std::string(1200, 'x') + ")"),
       kMissingCodeLine, "(" + std::string(997, 'x')},
      {"a name of bytes", Replaced(example, "Morvela test extract.xl", "a\xFF\xFE.txt"),
       kOutputNameLine, "a\xC3\xBF\xC3\xBE.txt"},
      {"UTF-16", utf16, kFirstDayLine, "20090231", true},
  };
  for (const UnshownCase& c : cases) {
    FormModel model(c.file, kLatin1);
    EXPECT_EQ(model.ValueText(c.line), c.text) << c.name;
    switch (c.line) {
      case kFirstDayLine:
      case kLastDayLine:
        EXPECT_EQ(model.DayOf(c.line), std::nullopt) << c.name;
        break;
      case kColumnLine:
        EXPECT_EQ(model.Columns(), std::nullopt) << c.name;
        break;
      case kDelimiterLine:
        EXPECT_EQ(model.Delimiter(), std::nullopt) << c.name;
        break;
      case kMissingCodeLine:
        EXPECT_EQ(model.MissingCode(), std::nullopt) << c.name;
        break;
      default:
        EXPECT_EQ(model.OutputName(), "a\xC3\xBF\xC3\xBE.txt") << c.name;  // Latin-1 shows it
    }
    int other = c.line == kOutputNameLine ? kColumnLine : kOutputNameLine;
    if (other == kOutputNameLine) {
      model.SetOutputName("new.txt");
    } else {
      model.SetColumns({5});
    }
    EXPECT_EQ(model.Notes().empty(), !c.mended) << c.name;
    if (c.mended) continue;
    std::string expected = other == kOutputNameLine
                               ? Replaced(c.file, "Morvela test extract.xl", "new.txt")
                               : Replaced(c.file, "1-4, 33-20, 34", "5");
    EXPECT_EQ(model.SavedBytes(), expected) << c.name;
  }
}

TEST(FormModel, AddsTheMissingLinesThatAreEditedWithTheirValues) {
  FormModel model("notes\r\n===\r\nFirst: 20090301\r\n", kLatin1);
  EXPECT_EQ(model.Notes(),
            std::vector<std::string>{"Vantrimoleks.ini ends before its six control lines: Save "
                                     "adds the 5 missing at its end, with the example's labels."});
  model.SetDay(kLastDayLine, {2009, 3, 31});
  model.SetColumns({1, 2});
  model.SetDelimiter(";");
  model.SetMissingCode("");
  model.SetOutputName("out.txt");
  EXPECT_EQ(model.SavedBytes(),
            "notes\r\n===\r\nFirst: 20090301\r\n Last day to extract YYYYMMDD: 20090331\r\n"
            "   List of columns to extract: 1-2\r\nDelimiter in the output table: (;)\r\n"
            "  Missing entry in the output: ()\r\n      Name of the output file: out.txt\r\n");
  model.Saved();
  EXPECT_TRUE(model.Notes().empty());
}

// The one mending that changes the bytes of values that are not edited:
// the form says so before Save, and the characters stay.
TEST(FormModel, SaysBeforeSaveThatUtf16IsWrittenWholeAsUtf8) {
  // Latin-1 bytes are their characters' numbers, so each is one unit of
  // UTF-16 with a 0.
  const std::string latin1 = Replaced(ExampleControlFileBytes(), "Morvela test", "M\xE4rz");
  std::string utf16 = "\xFF\xFE";
  for (char c : latin1) utf16 += std::string{c, '\0'};
  FormModel model(utf16, kLatin1);
  ASSERT_EQ(model.Notes().size(), 1u);
  EXPECT_NE(model.Notes()[0].find("Save writes the whole file as UTF-8, which changes the bytes of "
                                  "every line, also of the values that you do not change"),
            std::string::npos)
      << model.Notes()[0];
  EXPECT_TRUE(model.Dirty());
  model.SetColumns({5});
  EXPECT_EQ(model.SavedBytes(),
            Replaced(Replaced(latin1, "M\xE4rz", "M\xC3\xA4rz"), "1-4, 33-20, 34", "5"));
}
