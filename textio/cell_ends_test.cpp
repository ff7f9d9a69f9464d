#include "textio/cell_ends.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "textio/line_end_search.h"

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

// The forms of the split of a line read already.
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

// The forms of the reader's sweep that this processor can run.
struct Sweep {
  const char* name;
  std::size_t (*find)(const char*, std::size_t, std::size_t, CellSlots&);
};

std::vector<Sweep> Sweeps() {
  std::vector<Sweep> sweeps = {{"chosen", FindLineEndAndCells},
                               {"portable", FindLineEndAndCellsPortable}};
#if defined(__SSE2__)
  sweeps.push_back({"SSE2", FindLineEndAndCellsSse2});
#endif
#if defined(__x86_64__)
  if (ProcessorCanRunAvx2Sweep()) sweeps.push_back({"AVX2", FindLineEndAndCellsAvx2});
  if (ProcessorCanRunAvx512Sweep()) {
    sweeps.push_back({"AVX-512", FindLineEndAndCellsAvx512});
  } else {
    std::cout << "note: this processor lacks AVX-512BW or VBMI2; their sweep is not run here\n";
  }
#endif
#if defined(__aarch64__)
  sweeps.push_back({"words", FindLineEndAndCellsWords});
#endif
  return sweeps;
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

// Fewer cells than `cells` has, as many, one more (a line shorter than the
// columns), and all a line can have.
std::vector<std::size_t> Neededs(const std::vector<std::string_view>& cells) {
  std::vector<std::size_t> neededs = {0, 1, 2, 17, 64, 65, static_cast<std::size_t>(kCellsPerLine)};
  for (std::size_t around : {cells.size() - 1, cells.size(), cells.size() + 1}) {
    neededs.push_back(std::min(around, static_cast<std::size_t>(kCellsPerLine)));
  }
  return neededs;
}

// Expects `found` and `ends` to be the cells of `line` up to `needed`: the
// very bytes of the line, at their place.
void ExpectCellsOf(std::string_view line, std::size_t needed, std::size_t found,
                   const CellEnds& ends) {
  const std::vector<std::string_view> cells = PlainCells(line);
  ASSERT_EQ(found, std::min(needed, cells.size()));
  EXPECT_EQ(ends[0], SIZE_MAX);
  for (std::size_t cell = 1; cell <= found; ++cell) {
    const std::string_view got = CellAt(line, ends, cell);
    ASSERT_EQ(got.data(), cells[cell - 1].data()) << "cell " << cell;
    ASSERT_EQ(got.size(), cells[cell - 1].size()) << "cell " << cell;
  }
}

// `bytes` with each CR, LF and 26 in place of a byte next to it, so that it
// is one line.
std::string OneLine(std::string bytes) {
  for (char& byte : bytes) {
    if (byte == '\r') byte = '\x8d';
    if (byte == '\n') byte = '\x0c';
    if (byte == '\x1a') byte = '\x1b';
  }
  return bytes;
}

}  // namespace

TEST(FindCellEnds, FindsTheCellsOfEveryLineUpToTheLastOneNeeded) {
  for (const Line& line : Lines()) {
    // In a buffer of exactly its size, so that a read past its end shows.
    std::unique_ptr<char[]> exact(new char[line.bytes.size()]);
    std::copy(line.bytes.begin(), line.bytes.end(), exact.get());
    const std::string_view view(exact.get(), line.bytes.size());
    for (const Form& form : Forms()) {
      for (std::size_t needed : Neededs(PlainCells(view))) {
        SCOPED_TRACE(std::string(form.name) + ", " + line.what + ", " + std::to_string(needed) +
                     " cells needed");
        CellEnds ends;
        ends.fill(7);  // what an earlier line left
        ExpectCellsOf(view, needed, form.find(view, needed, ends), ends);
      }
    }
  }
}

TEST(FindLineEndAndCells, FindsTheEndAndTheCellsOfEveryLineReadWholeOrInPieces) {
  // Each line of the table as one line, ended by each of the bytes that end
  // one, or by the end of what is read, and followed by a line whose TABs
  // must not count. The reader sweeps a line that comes in pieces piece by
  // piece, each time from where the last sweep stopped, with more bytes.
  const std::vector<Sweep> sweeps = Sweeps();
  for (const Line& table : Lines()) {
    const std::string line = OneLine(table.bytes);
    const std::vector<std::string_view> cells = PlainCells(line);
    for (std::string end : {"\r\n", "\n", "\r", "\x1a", ""}) {
      const std::string bytes = line + end + (end.empty() ? "" : "\tnext\t\tline\r\n");
      // Where the pieces end: the whole at once, and cuts around the blocks
      // of a wide form and in the middle.
      std::vector<std::size_t> cuts;
      for (std::size_t cut : {std::size_t{1}, std::size_t{63}, std::size_t{65}, line.size() / 2}) {
        if (cut < line.size()) cuts.push_back(cut);
      }
      std::sort(cuts.begin(), cuts.end());
      cuts.push_back(bytes.size());
      for (const Sweep& sweep : sweeps) {
        for (std::size_t needed : Neededs(cells)) {
          for (bool inPieces : {false, true}) {
            SCOPED_TRACE(std::string(sweep.name) + ", " + table.what + ", end " +
                         std::to_string(end.empty() ? -1 : end[0]) + ", " + std::to_string(needed) +
                         " cells needed" + (inPieces ? ", in pieces" : ""));
            CellEnds ends;
            ends.fill(7);  // what an earlier line left
            CellSlots slots = StartCellEnds(needed, ends);
            std::size_t length = 0;
            for (std::size_t size : inPieces ? cuts : std::vector<std::size_t>{bytes.size()}) {
              // The bytes read so far, in a buffer of exactly their size.
              std::unique_ptr<char[]> exact(new char[size]);
              std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size),
                        exact.get());
              length = sweep.find(exact.get(), length, size, slots);
              if (length < size) break;
              ASSERT_EQ(length, size);
            }
            ASSERT_EQ(length, line.size());
            ExpectCellsOf(line, needed, FinishCellEnds(slots, length, ends), ends);
          }
        }
      }
    }
  }
}

TEST(FindLineEndAndCells, StopsAtTheFirstByteThatEndsALine) {
  // At every place of two blocks, behind TABs and the neighbours of the
  // three bytes: the first CR, LF or 26 ends the line, whatever follows.
  const std::string neighbours = "\t\x0b\x0c\x0e\x19\x1b\x8a\x8d\x9a\xff\x89 a\t";
  std::string bytes(150, 'x');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = neighbours[i % neighbours.size()];
  for (const Sweep& sweep : Sweeps()) {
    for (char stop : {'\r', '\n', '\x1a'}) {
      for (std::size_t at = 0; at < 140; ++at) {
        std::string with = bytes;
        with[at] = stop;
        with[at + 1] = '\n';  // a later one does not count
        for (std::size_t needed : {std::size_t{0}, std::size_t{3}, std::size_t{200}}) {
          CellEnds ends;
          CellSlots slots = StartCellEnds(needed, ends);
          EXPECT_EQ(sweep.find(with.data(), 0, with.size(), slots), at)
              << sweep.name << ", byte " << int{stop} << " at " << at << ", " << needed << " cells";
          ExpectCellsOf(std::string_view(with).substr(0, at), needed,
                        FinishCellEnds(slots, at, ends), ends);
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
