// The columns as the form offers them: the shortest text of a list, the
// names of the first year's header, and the entries of the list.
#include "form/column_form.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "control/column_list.h"
#include "tests/latin1_codec.h"
#include "tests/memory_files.h"
#include "tests/read_only_memory_files.h"
#include "textio/data_layout.h"

namespace {

// Both ends are included, and the direction follows from which end is larger. The end is tested
// after the push, so from == to gives one column.
std::vector<std::int32_t> Range(std::int32_t from, std::int32_t to) {
  std::vector<std::int32_t> columns;
  for (std::int32_t c = from;; c += from <= to ? 1 : -1) {
    columns.push_back(c);
    if (c == to) break;
  }
  return columns;
}

std::vector<std::int32_t> Joined(std::initializer_list<std::vector<std::int32_t>> parts) {
  std::vector<std::int32_t> columns;
  for (const auto& part : parts) columns.insert(columns.end(), part.begin(), part.end());
  return columns;
}

// What a run expands the text of the column line to.
std::vector<std::int32_t> Expanded(const std::string& text) {
  // The blanks after the commas go first, because ExpandColumnList is given the list without them;
  // a null result counts as success here.
  std::string kept;
  for (char c : text) {
    if (c != ' ') kept += c;
  }
  std::vector<std::int32_t> columns;
  EXPECT_EQ(ExpandColumnList(kept, columns), nullptr) << text;
  return columns;
}

// The length of the shortest text of `columns`, by trying every way of
// cutting them into items.
std::size_t ShortestByTrial(const std::vector<std::int32_t>& columns, std::size_t from = 0) {
  // Nothing left to write costs nothing, which ends the recursion. No result is remembered, so the
  // time grows fast with long runs: keep the lists given to it short.
  if (from == columns.size()) return 0;
  std::size_t best = SIZE_MAX;
  for (std::size_t to = from; to < columns.size(); ++to) {
    if (to > from) {
      // The first pair sets the direction and each later pair must repeat it, the same rule as in
      // ShortestColumnText but written separately, so that a slip in one shows against the other.
      std::int32_t step = columns[from + 1] - columns[from];
      if ((step != 1 && step != -1) || columns[to] - columns[to - 1] != step) break;
    }
    std::string item = std::to_string(columns[from]);
    if (to > from) item += "-" + std::to_string(columns[to]);
    std::size_t rest = to + 1 < columns.size() ? 2 + ShortestByTrial(columns, to + 1) : 0;
    best = std::min(best, item.size() + rest);
  }
  return best;
}

}  // namespace

// Fixed lists with their exact text, among them turns, repeats and ties. In 5, 6, 7, 6 the ways
// "5-7, 6" and "5-6, 7-6" differ in length (6 against 8), while 1, 2, 3, 2, 1 is a tie that the
// longer first item wins.
TEST(ShortestColumnText, JoinsRunsUpAndDownIntoRanges) {
  struct Case {
    std::vector<std::int32_t> columns;
    std::string text;
  };
  const Case cases[] = {
      {Joined({Range(1, 4), Range(33, 20), {34}}), "1-4, 33-20, 34"},
      {{}, ""},
      {{7}, "7"},
      {{5, 6}, "5-6"},
      {{3, 3}, "3, 3"},
      {{10, 9}, "10-9"},
      {{1, 3, 5}, "1, 3, 5"},
      {{1, 2, 3, 2, 1}, "1-3, 2-1"},
      {{5, 6, 7, 6}, "5-7, 6"},
      {{1, 2, 1, 2}, "1-2, 1-2"},
      {{9, 10, 11}, "9-11"},
      {Range(1, 333), "1-333"},
      {Joined({Range(333, 1), Range(1, 333)}), "333-1, 1-333"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShortestColumnText(c.columns), c.text);
    // The empty list is checked for its empty text alone and is not expanded back.
    if (!c.columns.empty()) {
      EXPECT_EQ(Expanded(c.text), c.columns) << c.text;
    }
  }
}

TEST(ShortestColumnText, IsTheShortestAndExpandsBackForSeededLists) {
  // The fixed seed gives the same lists on every run, so a failure can be repeated.
  std::mt19937 random(39);
  for (int round = 0; round < 400; ++round) {
    std::vector<std::int32_t> columns;
    std::size_t parts = 1 + random() % 6;
    for (std::size_t part = 0; part < parts; ++part) {
      auto from = static_cast<std::int32_t>(1 + random() % kCellsPerLine);
      auto length = static_cast<std::int32_t>(random() % 5);
      // Each part holds one to five columns, up or down, cut off at the ends of the allowed
      // numbers: from 2 with length 4 downwards gives -2, which becomes 1, so the part is 2, 1.
      auto to = std::clamp(random() % 2 ? from + length : from - length, 1, kCellsPerLine);
      for (std::int32_t c : Range(from, to)) columns.push_back(c);
    }
    std::string text = ShortestColumnText(columns);
    EXPECT_EQ(Expanded(text), columns) << text;
    // Lengths are compared, not texts, as several cuts can be equally short.
    EXPECT_EQ(text.size(), ShortestByTrial(columns)) << text;
  }
}

// One year per case: a plain header, too many and too long names, workbooks, control bytes, a
// missing file, a folder and a failing read. Each reading must give names or a reason.
TEST(ReadColumnNames, NamesTheCellsOfTheHeaderAsTheCheckDoesOrSaysWhyNot) {
  MemoryFiles memory;
  ReadOnlyMemoryFiles files(memory);
  // The three bytes before "Date" must not show up in the first name, and the empty third cell
  // must keep its place, or T_air would move from column 4 to column 3.
  memory.files[DataFileName(2009)] =
      "\xEF\xBB\xBF"
      "Date\tTime\t\tT_air\r\n2009-01-01\t00:00\t1\t2\r\n";
  ColumnNames named = ReadColumnNames(files, 2009);
  EXPECT_EQ(named.names, (std::vector<std::string>{"Date", "Time", "", "T_air"}));
  EXPECT_EQ(named.whyNone, "");
  // The first recorded operation is the open itself, so no other operation on the file comes
  // before it.
  EXPECT_EQ(memory.OperationsOn(DataFileName(2009)).front(), "open");

  std::string wide;
  // Makes 401 cells with the long one at the end; the names must stop at kCellsPerLine.
  for (int cell = 1; cell <= 400; ++cell) wide += "c" + std::to_string(cell) + "\t";
  memory.files[DataFileName(2010)] = wide + std::string(300, 'x') + "\r\n";
  ColumnNames many = ReadColumnNames(files, 2010);
  EXPECT_EQ(many.names.size(), static_cast<std::size_t>(kCellsPerLine));
  // A name of 300 bytes is shown as its first 255 and three dots.
  memory.files[DataFileName(2010)] = std::string(300, 'y') + "\tz\r\n";
  EXPECT_EQ(ReadColumnNames(files, 2010).names.front(), std::string(255, 'y') + "...");

  // The length is given because the text holds zero bytes, at which a plain literal would end.
  memory.files[DataFileName(2011)] = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\tx", 12);
  ColumnNames workbook = ReadColumnNames(files, 2011);
  EXPECT_TRUE(workbook.names.empty());
  EXPECT_EQ(workbook.whyNone.substr(0, 58),
            "Morvela_2011_data.xls is a spreadsheet's workbook, no text");
  memory.files[DataFileName(2011)] = std::string("PK\x03\x04\x14\0\x06\0", 8);
  EXPECT_TRUE(ReadColumnNames(files, 2011).names.empty());
  // Control bytes alone make no workbook: the check names such cells too,
  // with each control byte as \xNN; a name in the ANSI code page shows by
  // its characters, in UTF-8.
  memory.files[DataFileName(2011)] = std::string(
      "a\0b\tT \xB0"
      "C\r\n",
      10);
  // The zero byte inside the first cell shows as \x00, and the single byte B0 becomes the two
  // bytes C2 B0 in UTF-8. The literals are split before "C" because the hex escape would otherwise
  // take it in as a further digit.
  EXPECT_EQ(ReadColumnNames(files, 2011, Latin1CodePage()).names,
            (std::vector<std::string>{"a\\x00b",
                                      "T \xC2\xB0"
                                      "C"}));

  EXPECT_EQ(ReadColumnNames(files, 2012).whyNone,
            "Morvela_2012_data.xls is not in this folder: the columns are offered by number.");
  memory.folders.insert(DataFileName(2014));
  EXPECT_EQ(ReadColumnNames(files, 2014).whyNone,
            "Morvela_2014_data.xls is a folder: the columns are offered by number.");

  // A file system of its own, so that the failure set here does not reach the cases above. The
  // first read fails with error 5, whose message must appear in the reason.
  MemoryFiles failing;
  ReadOnlyMemoryFiles failingFiles(failing);
  failing.files[DataFileName(2013)] = "Date\tTime\r\n";
  failing.failRead = 1;
  failing.failNumber = 5;
  EXPECT_EQ(ReadColumnNames(failingFiles, 2013).whyNone,
            "Morvela_2013_data.xls cannot be read (Access denied): the columns are offered by "
            "number.");
}

TEST(ColumnEntries, TicksTheChosenOnceInTheirOrderAndOffersTheRest) {
  // The second 3 is dropped, and 6 stays although only columns 1 to 4 are offered; 2 and 4 follow
  // unticked. Reading the ticks back gives 3, 1, 6.
  std::vector<ColumnEntry> entries = ColumnEntries({3, 1, 3, 6}, 4);
  ASSERT_EQ(entries.size(), 5u);
  const ColumnEntry expected[] = {{3, true}, {1, true}, {6, true}, {2, false}, {4, false}};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].column, expected[i].column);
    EXPECT_EQ(entries[i].ticked, expected[i].ticked);
  }
  EXPECT_EQ(TickedColumns(entries), (std::vector<std::int32_t>{3, 1, 6}));
}
