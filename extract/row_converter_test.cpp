#include "extract/row_converter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/memory_files.h"
#include "tests/reference.h"
#include "textio/line_reader.h"

namespace {

ExtractionSettings Settings(std::vector<std::int32_t> columns, char delimiter = ';',
                            const std::string& missing = "?") {
  ExtractionSettings settings;
  settings.columns = std::move(columns);
  settings.delimiter = delimiter;
  settings.missingCode = missing;
  return settings;
}

// The output lines of converting `lines` in turn with one converter, each
// without its CR LF. The lines are converted once more as the walk hands
// them over, split by the line reader from a file of them, which must give
// the same output.
std::vector<std::string> ConvertAll(const std::vector<std::string>& lines,
                                    const ExtractionSettings& settings) {
  MemoryFiles files;
  LineWriter output(files);
  output.Create("out");
  RowConverter converter(settings);
  std::string file;
  for (const std::string& line : lines) {
    // In a buffer of exactly its size, so that a read past its end shows.
    std::unique_ptr<char[]> exact(new char[line.size()]);
    std::copy(line.begin(), line.end(), exact.get());
    converter.Convert(std::string_view(exact.get(), line.size()), output);
    file += line + "\r\n";
  }
  output.Close();
  files.files["in"] = file;
  LineReader input(files);
  input.Open("in");
  LineWriter split(files);
  split.Create("split");
  SplitLine line;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    input.ReadLine(converter.CellsNeeded(), line);
    converter.Convert(line, split);
  }
  split.Close();
  input.Close();
  EXPECT_TRUE(files.files["split"] == files.files["out"]) << "split by the reader";
  std::string written = files.files["out"];
  std::vector<std::string> converted;
  std::size_t at = 0;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    std::size_t end = written.find("\r\n", at);
    converted.push_back(written.substr(at, end - at));
    at = end + 2;
  }
  EXPECT_EQ(at, written.size());
  return converted;
}

std::string Convert(const std::string& line, std::vector<std::int32_t> columns,
                    char delimiter = ';', const std::string& missing = "?") {
  return ConvertAll({line}, Settings(std::move(columns), delimiter, missing)).at(0);
}

std::string Cells(int count) {
  std::string line;
  for (int c = 1; c <= count; ++c) line += (c > 1 ? "\t" : "") + std::to_string(c);
  return line;
}

}  // namespace

TEST(RowConverter, PicksCellsInListOrderAndReplacesMissingOnes) {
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
      {"x\ty", {333, 3, 2}, ";;y"},
      {"a;b\tc", {1, 2}, "a;b;c"},
      {std::string("a\0b\tc", 5), {1}, std::string("a\0b", 3)},
      {std::string(200, '\t') + "x", {1, 150, 201, 202}, ";;x;"},  // blocks of TABs only
      // "-99" in long lines, where cells are copied in wide steps.
      {Cells(40) + "\t-99\t-99\t" + Cells(40), {41, 42, 1, 41}, "?;?;1;?"},
      {std::string(100, 'x') + "\t-99\t" + std::string(100, 'y'),
       {2, 1},
       "?;" + std::string(100, 'x')},
      {"-99\t" + std::string(100, 'y') + "\t-99", {3, 1}, "?;?"},
      {"-990\t-9\t-99\t" + std::string(50, 'z'), {1, 2, 3}, "-990;-9;?"},
      // Only all three bytes make the code, in short lines and in long ones.
      {"-90\t-9x\t-99", {1, 2, 3}, "-90;-9x;?"},
      {"-90\t-9x\t-89\t+99\t-99", {1, 2, 3, 4, 5}, "-90;-9x;-89;+99;?"},
      {"-90\t-9x\t-89\t+99\t-99\t" + std::string(50, 'z'), {1, 2, 3, 4, 5}, "-90;-9x;-89;+99;?"},
  };
  for (const Case& c : cases) EXPECT_EQ(Convert(c.line, c.columns), c.output) << c.line;
}

TEST(RowConverter, UsesDelimiterAndMissingCodeAsGiven) {
  EXPECT_EQ(Convert("-99\tb\t-99", {1, 2, 3}, '\t', ""), "\tb\t");
  EXPECT_EQ(Convert("-99\tb", {1, 2}, ',', "NA"), "NA,b");
  EXPECT_EQ(Convert("-99\tb", {1, 2}, '\0', " "), std::string(" \0b", 3));
  std::string longCode(40, 'm');
  EXPECT_EQ(Convert("-99\tb\t-99", {3, 2, 1}, ';', longCode), longCode + ";b;" + longCode);
}

TEST(RowConverter, CopiesTheMissingCodeOfAShortLineWithinItsRoom) {
  // A line shorter than a wide step whose "-99" becomes a code shorter than
  // one still gets the code in a wide step: 2000 picks of it fill the built
  // line to its last byte, and the last step needs the room's slack (seen by
  // AddressSanitizer, since a room of this size is allocated exactly).
  std::vector<std::int32_t> columns(2000, 1);
  std::string expected = "miss";
  for (int n = 1; n < 2000; ++n) expected += ";miss";
  EXPECT_TRUE(Convert("-99", columns, ';', "miss") == expected);
}

TEST(RowConverter, KeepsCellsUpToTheLastAndDropsTheRest) {
  std::string line = Cells(400);
  EXPECT_EQ(Convert(line, {333, 332, 1}), "333;332;1");
  // Cell 333 ends at the 333rd TAB even when more cells follow.
  EXPECT_EQ(Convert(Cells(332) + "\tlast\tdropped", {333}), "last");
}

TEST(RowConverter, NeedsOnlyTheCellsUpToTheHighestPicked) {
  EXPECT_EQ(RowConverter(Settings({3, 1, 2})).CellsNeeded(), 3u);
  EXPECT_EQ(RowConverter(Settings({333, 2})).CellsNeeded(), 333u);
  EXPECT_EQ(RowConverter(Settings({})).CellsNeeded(), 0u);
}

TEST(RowConverter, FindsEveryCellOfLinesOfManyShortCells) {
  // One-byte cells put many TABs into each block the splitter looks at.
  std::string line;
  for (int c = 1; c <= 150; ++c)
    line += std::string(c > 1 ? "\t" : "") + static_cast<char>('A' + c % 26);
  for (int column = 1; column <= 152; ++column) {
    std::string expected =
        column <= 150 ? std::string(1, static_cast<char>('A' + column % 26)) : "";
    EXPECT_EQ(Convert(line, {column}), expected) << column;
    EXPECT_EQ(Convert(line, {column, 1}), expected + ";B") << column;
  }
}

TEST(RowConverter, ReusesItsStateFromLineToLine) {
  // A line longer than any before grows the built line; a shorter one after
  // it leaves nothing of it behind.
  std::string wide(10000, 'w');
  EXPECT_EQ(ConvertAll({"a\tb\tc", "x", "a\tb\t" + wide, "-99"}, Settings({3, 1}, ',')),
            (std::vector<std::string>{"c,a", ",x", wide + ",a", ",?"}));
}

TEST(RowConverter, WritesALongOutputLineCellByCell) {
  // 300 picks of a cell of 10 KB make a 3 MB line, which goes to the writer
  // without being built whole; the result is the same.
  std::string big(10000, 'b');
  std::vector<std::int32_t> columns(300, 2);
  columns.push_back(3);
  columns.push_back(1);
  ExtractionSettings settings = Settings(columns, ';', "MISSING");
  std::string line = "first\t" + big + "\t-99";
  EXPECT_EQ(ConvertAll({line, "short\t-99"}, settings),
            (std::vector<std::string>{ReferenceConversion(line, settings),
                                      ReferenceConversion("short\t-99", settings)}));
}

TEST(RowConverter, BoundsAnOutputLineBeyondFourGiBWithoutWrapping) {
  // 10000 picks of a line of 429496 bytes could make 4 GiB and 2704 bytes,
  // which a 32-bit size_t would take for 2704: the picks of its first cell,
  // 1 MB, must still be written whole and within their room.
  ExtractionSettings settings = Settings(std::vector<std::int32_t>(10000, 1));
  std::string line = std::string(100, 'c') + "\t";
  line.resize(429496, 'z');
  EXPECT_TRUE(ConvertAll({line}, settings).at(0) == ReferenceConversion(line, settings));
}

TEST(RowConverter, AgreesWithAPlainSplitterOnGeneratedLines) {
  // Lines of short and long cells, "-99" and its near misses, empty cells and
  // more cells than a line has, with columns within and past the lines.
  std::mt19937 random(20261220u);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const char* const kCells[] = {"-99", "-99", "-9", "-990", "99", "-99 ", "", "5.8", "x", "-99.0"};
  for (int round = 0; round < 300; ++round) {
    std::vector<std::int32_t> columns;
    for (int n = below(30); n > 0; --n)
      columns.push_back(below(8) == 0 ? below(kCellsPerLine) + 1 : below(60) + 1);
    ExtractionSettings settings = Settings(columns, ";,\t"[below(3)], below(4) == 0 ? "" : "NA");
    std::vector<std::string> lines;
    for (int n = 0; n < 20; ++n) {
      std::string line;
      int cells = below(10) == 0 ? 340 + below(20) : below(70);
      for (int c = 0; c < cells; ++c) {
        if (c > 0) line += '\t';
        line += below(6) == 0 ? std::string(static_cast<std::size_t>(below(40)), 'L')
                              : kCells[below(10)];
      }
      lines.push_back(line);
    }
    std::vector<std::string> expected;
    for (const std::string& line : lines) expected.push_back(ReferenceConversion(line, settings));
    ASSERT_EQ(ConvertAll(lines, settings), expected) << "round " << round;
  }
}
