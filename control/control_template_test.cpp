/*
 * Checks the example control file in two ways: byte for byte, and by reading it back with the real
 * reader, so that the template and the reader's rules cannot drift apart. The remaining tests make
 * the creation or a write fail and look at the failure reported and at the bytes left behind.
 */
#include "control/control_template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/control_reader.h"
#include "tests/caught_failure.h"
#include "tests/memory_files.h"
#include "tests/test_support.h"
#include "textio/io_error.h"

TEST(WriteControlFileTemplate, WritesTheExampleFile) {
  MemoryFiles files;
  WriteControlFileTemplate(files);
  EXPECT_EQ(files.files["Vantrimoleks.ini"], ExampleControlFile());
}

TEST(WriteControlFileTemplate, ReadsBackAsTheExampleRun) {
  MemoryFiles files;
  WriteControlFileTemplate(files);
  ExtractionSettings settings = ReadControlFile(files).value();
  EXPECT_EQ(settings.firstDay, "20090301");
  EXPECT_EQ(settings.lastDay, "20101031");
  std::vector<std::int32_t> columns = {1, 2, 3, 4};
  // The template's 33-20 is an inverted range and counts down, giving 14 columns between the 4
  // before it and the 1 after it.
  for (int c = 33; c >= 20; --c) columns.push_back(c);
  columns.push_back(34);
  EXPECT_EQ(settings.columns, columns);
  EXPECT_EQ(settings.delimiter, '\t');
  EXPECT_EQ(settings.missingCode, "?");
  EXPECT_EQ(settings.outputName, "Morvela test extract.xl");
}

TEST(WriteControlFileTemplate, NeverReplacesWhatHasTheName) {
  MemoryFiles files;
  // A directory holds the name, so the creation itself must fail.
  files.folders.insert("Vantrimoleks.ini");
  IoFailure failure = CaughtFailure([&] { WriteControlFileTemplate(files); });
  EXPECT_EQ(failure.number, kAccessDenied);
  EXPECT_EQ(failure.operation, "creating \"Vantrimoleks.ini\"");
}

TEST(WriteControlFileTemplate, ReportsAFailedWrite) {
  // The example file is 1953 bytes: seven whole blocks, then the rest when
  // it is closed. What was written before the failure stays.
  struct Case {
    // Counted from 1. Write 8 is the one made on closing, for the last 1953 - 1792 = 161 bytes.
    int failingWrite;
    std::size_t kept;
  } cases[] = {{1, 0}, {8, 7 * 256}};
  for (const Case& c : cases) {
    MemoryFiles files;
    files.failWrite = c.failingWrite;
    IoFailure failure = CaughtFailure([&] { WriteControlFileTemplate(files); });
    EXPECT_EQ(failure.number, kDiskFull) << c.failingWrite;
    EXPECT_EQ(failure.operation, "writing \"Vantrimoleks.ini\"");
    // The file stays in place after the failure, cut off at the last block that was written whole.
    EXPECT_EQ(files.files["Vantrimoleks.ini"], ExampleControlFile().substr(0, c.kept));
  }
}
