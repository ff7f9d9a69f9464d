/*
 * Tests HoldsCompleteExtract on output that RunExtraction itself writes in memory, so the expected
 * bytes follow the writer. The test alters that output one way at a time and expects a false for
 * each change, then tries a wrong hour count and a missing file.
 */
#include "check/done_job.h"

#include <gtest/gtest.h>

#include <string>

#include "extract/yearly_walk.h"
#include "tests/memory_files.h"
#include "tests/read_only_memory_files.h"
#include "textio/data_layout.h"

namespace {

constexpr const char* kHeader = "Date\tTime\tT";

// A year of 24 hours after its header, a few of which a run extracts.
std::string Year() {
  std::string bytes = std::string(kHeader) + "\r\n";
  for (int hour = 1; hour <= HoursInYear(2009); ++hour) {
    bytes += "d\t" + std::to_string(hour) + "\t-99\r\n";
  }
  return bytes;
}

ExtractionSettings Settings() {
  ExtractionSettings settings;
  settings.firstDay = "20090101";
  settings.lastDay = "20090102";
  settings.columns = {3, 1};
  settings.delimiter = ';';
  settings.missingCode = "NA";
  settings.outputName = "out.txt";
  return settings;
}

}  // namespace

TEST(HoldsCompleteExtract, TakesOnlyWhatARunLeavesAfterASuccess) {
  MemoryFiles memory;
  memory.files[DataFileName(2009)] = Year();
  ASSERT_EQ(RunExtraction(Settings(), memory), 48);
  const std::string done = memory.files["out.txt"];
  // The short case searches back from size - 2, which passes over the final line end, and keeps
  // the text through the one before it. Columns 3 and 1 make an hour line "NA;d", so the added
  // line has the right form and fails by the count alone.
  struct Case {
    const char* what;
    std::string output;
    bool done;
  } cases[] = {
      {"the run's output", done, true},
      {"a line short", done.substr(0, done.rfind('\n', done.size() - 2) + 1), false},
      {"a line more", done + "NA;d\r\n", false},
      {"without the last line end", done.substr(0, done.size() - 2), false},
      {"another header", "T;Time" + done.substr(done.find('\r')), false},
      {"the header alone", done.substr(0, done.find('\n') + 1), false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    memory.files["out.txt"] = c.output;
    memory.readSize = 5;  // blocks that cut the header and the line ends
    ReadOnlyMemoryFiles files(memory);
    EXPECT_EQ(HoldsCompleteExtract(files, Settings(), kHeader, 48), c.done) << c.what;
  }
  ReadOnlyMemoryFiles files(memory);
  memory.files["out.txt"] = done;
  // The whole output holds 48 line ends, one more than the 47 hours asked for.
  EXPECT_FALSE(HoldsCompleteExtract(files, Settings(), kHeader, 47)) << "another period";
  memory.files.erase("out.txt");
  EXPECT_FALSE(HoldsCompleteExtract(files, Settings(), kHeader, 48)) << "no output";
}
