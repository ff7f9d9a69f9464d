#include "control/control_template.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "control/control_reader.h"
#include "tests/test_support.h"
#include "textio/io_error.h"

TEST(WriteControlFileTemplate, WritesTheExampleFile) {
  TempFolder folder;
  WriteControlFileTemplate();
  EXPECT_EQ(ReadBytes("Vantrimoleks.ini"), ExampleControlFile());
}

TEST(WriteControlFileTemplate, ReadsBackAsTheExampleRun) {
  TempFolder folder;
  WriteControlFileTemplate();
  ExtractionSettings settings = ReadControlFile().value();
  EXPECT_EQ(settings.firstDay, "20090301");
  EXPECT_EQ(settings.lastDay, "20101031");
  std::vector<std::int32_t> columns = {1, 2, 3, 4};
  for (int c = 33; c >= 20; --c) columns.push_back(c);
  columns.push_back(34);
  EXPECT_EQ(settings.columns, columns);
  EXPECT_EQ(settings.delimiter, '\t');
  EXPECT_EQ(settings.missingCode, "?");
  EXPECT_EQ(settings.outputName, "Morvela test extract.xl");
}

TEST(WriteControlFileTemplate, NeverReplacesWhatHasTheName) {
  TempFolder folder;
  std::filesystem::create_directory("Vantrimoleks.ini");
  IoFailure failure = CaughtFailure([] { WriteControlFileTemplate(); });
  EXPECT_EQ(failure.number, kAccessDenied);
  EXPECT_EQ(failure.operation, "creating \"Vantrimoleks.ini\"");
}
