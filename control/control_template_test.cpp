#include "control/control_template.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "control/control_reader.h"
#include "control/control_stop.h"
#include "textio/io_error.h"
#include "tests/test_support.h"

namespace {

std::string GoldenTemplate() { return ReadBytes(SourceFolder() + "/tests/data/Vantrimoleks.ini"); }

std::string WriteTemplateAndCaptureConsole() {
  return CaptureConsole("", [] { EXPECT_THROW(WriteControlFileTemplate(), TemplateWritten); });
}

}  // namespace

TEST(WriteControlFileTemplate, WritesTheExampleFileAndTellsTheUser) {
  TempFolder folder;
  EXPECT_EQ(WriteTemplateAndCaptureConsole(),
            "\r\n"
            " NB: the control file \"Vantrimoleks.ini\" not found and\r\n"
            " a new example control file is automatically created.\r\n"
            " Press ENTER, edit this file and try again!\r\n");
  EXPECT_EQ(ReadBytes("Vantrimoleks.ini"), GoldenTemplate());
}

TEST(WriteControlFileTemplate, ReadsBackAsTheExampleRun) {
  TempFolder folder;
  WriteTemplateAndCaptureConsole();
  ExtractionSettings settings = ReadControlFile();
  EXPECT_EQ(settings.firstDay, "20090301");
  EXPECT_EQ(settings.lastDay, "20101031");
  std::vector<std::int32_t> columns = {1, 2, 3, 4};
  for (int c = 33; c >= 20; --c) columns.push_back(c);
  columns.push_back(34);
  EXPECT_EQ(settings.columns, columns);
  EXPECT_EQ(settings.columnCount, 19);
  EXPECT_EQ(settings.delimiter, '\t');
  EXPECT_EQ(settings.missingCode, "?");
  EXPECT_EQ(settings.outputName, "Morvela test extract.xl");
}

TEST(WriteControlFileTemplate, NeverReplacesWhatHasTheName) {
  TempFolder folder;
  std::filesystem::create_directory("Vantrimoleks.ini");
  try {
    CaptureConsole("", [] { WriteControlFileTemplate(); });
    FAIL();
  } catch (const IoFailure& failure) {
    EXPECT_EQ(failure.number, kAccessDenied);
    EXPECT_EQ(failure.operation, "creating \"Vantrimoleks.ini\"");
  }
}
