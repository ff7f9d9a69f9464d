#include "textio/cell_ends.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The cells of `line`, plainly: views of the text between its TABs.
std::vector<std::string_view> PlainCells(std::string_view line) {
  std::vector<std::string_view> cells;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      cells.push_back(line.substr(start));
      return cells;
    }
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

struct Form {
  const char* name;
  std::size_t (*find)(std::string_view, std::size_t, CellEnds&);
};

std::vector<Form> Forms() {
  std::vector<Form> forms = {{"chosen", FindCellEnds}, {"portable", FindCellEndsPortable}};
#if defined(__SSE2__)
  forms.push_back({"SSE2", FindCellEndsSse2});
#endif
#if defined(__aarch64__)
  forms.push_back({"words", FindCellEndsWords});
#endif
  return forms;
}

// A line of `count` cells whose lengths run through 0 to 18 bytes, so that
// its TABs stand at every place of the blocks a wide form compares at once;
// the cells hold bytes next to a TAB's and with the high bit set.
std::string LineOfCells(int count) {
  const std::string filler = "\x08\x0a\x0b\x19\x89\xff\r a";
  std::string line;
  for (int cell = 1; cell <= count; ++cell) {
    if (cell > 1) line += '\t';
    for (int n = 0; n < cell * 7 % 19; ++n) line += filler[static_cast<std::size_t>(n + cell) % 9];
  }
  return line;
}

struct Line {
  std::string what;
  std::string bytes;
};

std::vector<Line> Lines() {
  std::vector<Line> lines = {
      {"empty", ""},
      {"one cell", "x"},
      {"empty cells", "\t\ta\t\t\tb\t"},
      {"a lone TAB", "\t"},
      {"TABs only", std::string(200, '\t')},
      {"CR within cells", "a\r\t\rb\r\t\r"},
      {"short cells of a data line", "2009-01-01\t00:00\t1\t1\t5.8\t-99\t-3.1\t12.0"},
      {"a long first cell", std::string(1000, 'w') + "\tx\t" + std::string(70, 'y')},
      {"more cells than a line has", LineOfCells(400)},
      {"TABs only, more than a line has", std::string(500, '\t')},
  };
  // The last line of a file without its end runs to the end of the bytes
  // read; every line here stands in a buffer of exactly its size.
  lines.push_back({"the last line of a file, without its end", LineOfCells(40)});
  for (int count = 1; count <= kCellsPerLine; ++count) {
    lines.push_back({std::to_string(count) + " cells", LineOfCells(count)});
  }
  return lines;
}

}  // namespace

TEST(FindCellEnds, FindsTheCellsOfEveryLineUpToTheLastOneNeeded) {
  for (const Line& line : Lines()) {
    // In a buffer of exactly its size, so that a read past its end shows.
    std::unique_ptr<char[]> exact(new char[line.bytes.size()]);
    std::copy(line.bytes.begin(), line.bytes.end(), exact.get());
    const std::string_view view(exact.get(), line.bytes.size());
    const std::vector<std::string_view> cells = PlainCells(view);
    // Fewer cells than the line has, as many, one more (a line shorter
    // than the columns), and all a line can have.
    std::vector<std::size_t> neededs = {
        0, 1, 2, 17, 64, 65, static_cast<std::size_t>(kCellsPerLine)};
    for (std::size_t around : {cells.size() - 1, cells.size(), cells.size() + 1}) {
      neededs.push_back(std::min(around, static_cast<std::size_t>(kCellsPerLine)));
    }
    for (const Form& form : Forms()) {
      for (std::size_t needed : neededs) {
        SCOPED_TRACE(std::string(form.name) + ", " + line.what + ", " + std::to_string(needed) +
                     " cells needed");
        CellEnds ends;
        ends.fill(7);  // what an earlier line left
        const std::size_t found = form.find(view, needed, ends);
        ASSERT_EQ(found, std::min(needed, cells.size()));
        EXPECT_EQ(ends[0], SIZE_MAX);
        for (std::size_t cell = 1; cell <= found; ++cell) {
          // The very bytes of the line, at their place.
          const std::string_view got = CellAt(view, ends, cell);
          ASSERT_EQ(got.data(), cells[cell - 1].data()) << "cell " << cell;
          ASSERT_EQ(got.size(), cells[cell - 1].size()) << "cell " << cell;
        }
      }
    }
  }
}

TEST(LastCellPicked, IsTheHighestCellOfTheColumnsWithinALine) {
  struct Case {
    std::vector<std::int32_t> columns;
    std::size_t last;
  } cases[] = {
      {{}, 0}, {{3, 1, 2}, 3}, {{1, 1}, 1}, {{333, 2}, 333}, {{2, 400}, 333},
  };
  for (const Case& c : cases) EXPECT_EQ(LastCellPicked(c.columns), c.last);
}
