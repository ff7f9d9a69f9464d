#include "extract/row_converter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Convert(const std::string& line, std::vector<std::int32_t> columns,
                    char delimiter = ';', const std::string& missing = "?") {
  ExtractionSettings settings;
  settings.columns = std::move(columns);
  settings.columnCount = static_cast<std::int32_t>(settings.columns.size());
  settings.delimiter = delimiter;
  settings.missingCode = missing;
  // The portable splitter, and the one with the processor's bit
  // instructions where it has them, must agree.
  RowCells cells = PrepareRowCells(settings);
  cells.fastBits = false;
  std::string converted(ConvertRow(line, settings, cells));
  if (ProcessorHasFastBits()) {
    cells.fastBits = true;
    EXPECT_EQ(ConvertRow(line, settings, cells), converted) << "with the bit instructions";
  }
  return converted;
}

std::string Cells(int count) {
  std::string line;
  for (int c = 1; c <= count; ++c) line += (c > 1 ? "\t" : "") + std::to_string(c);
  return line;
}

}  // namespace

TEST(ConvertRow, PicksCellsInListOrderAndReplacesMissingOnes) {
  struct Case {
    std::string line;
    std::vector<std::int32_t> columns;
    std::string output;
  } cases[] = {
      {"a\t-99\tc", {3, 2, 1}, "c;?;a"},
      {"a\t-99\tc", {2, 2}, "?;?"},
      {"a\t-99\tc", {5}, ""},
      {"a\t-99\tc", {1, 5, 1}, "a;;a"},
      {"", {1, 2, 3}, ";;"},
      {"a\t-99\tc", {}, ""},
      {"-99.0\t -99\t-099\t-99 \t-99", {1, 2, 3, 4, 5}, "-99.0; -99;-099;-99 ;?"},
      {"a\t\tc\t", {2, 4, 3}, ";;c"},
      {"x\ty", {0, -1, 2147483647, 334, 2}, ";;;;y"},
      {"a;b\tc", {1, 2}, "a;b;c"},
      {std::string("a\0b\tc", 5), {1}, std::string("a\0b", 3)},
      {std::string(200, '\t') + "x", {1, 150, 201, 202}, ";;x;"},  // blocks of TABs only
  };
  for (const Case& c : cases) EXPECT_EQ(Convert(c.line, c.columns), c.output) << c.line;
}

TEST(ConvertRow, UsesDelimiterAndMissingCodeAsGiven) {
  EXPECT_EQ(Convert("-99\tb\t-99", {1, 2, 3}, '\t', ""), "\tb\t");
  EXPECT_EQ(Convert("-99\tb", {1, 2}, ',', "NA"), "NA,b");
  EXPECT_EQ(Convert("-99\tb", {1, 2}, '\0', " "), std::string(" \0b", 3));
}

TEST(ConvertRow, KeepsCellsUpTo333AndDropsTheRest) {
  std::string line = Cells(400);
  EXPECT_EQ(Convert(line, {333, 332, 1}), "333;332;1");
  EXPECT_EQ(Convert(line, {334}), "");
  // Cell 333 ends at the 333rd TAB even when more cells follow.
  EXPECT_EQ(Convert(Cells(332) + "\tlast\tdropped", {333}), "last");
}

TEST(ConvertRow, FindsEveryCellOfLinesOfManyShortCells) {
  // One-byte cells put many TABs into each block the splitter looks at.
  std::string line;
  for (int c = 1; c <= 150; ++c) line += std::string(c > 1 ? "\t" : "") + static_cast<char>('A' + c % 26);
  for (int column = 1; column <= 152; ++column) {
    std::string expected = column <= 150 ? std::string(1, static_cast<char>('A' + column % 26)) : "";
    EXPECT_EQ(Convert(line, {column}), expected) << column;
    EXPECT_EQ(Convert(line, {column, 1}), expected + ";B") << column;
  }
}

TEST(ConvertRow, ReusesItsCellsFromLineToLine) {
  ExtractionSettings settings;
  settings.columns = {3, 1};
  settings.columnCount = 2;
  settings.delimiter = ',';
  RowCells cells = PrepareRowCells(settings);
  EXPECT_EQ(ConvertRow("a\tb\tc", settings, cells), "c,a");
  EXPECT_EQ(ConvertRow("x", settings, cells), ",x");
  // A line longer than any before grows the output.
  std::string wide(10000, 'w');
  EXPECT_EQ(ConvertRow("a\tb\t" + wide, settings, cells), wide + ",a");
}
