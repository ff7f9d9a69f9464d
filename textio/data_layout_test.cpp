/*
 * Runs one table of cells through both forms of the missing-mark test, which must agree whatever
 * bytes follow the cell.
 */
#include "textio/data_layout.h"

#include <gtest/gtest.h>

#include <string>

TEST(IsMissingCell, IsTheExactMarkInEitherForm) {
  struct Case {
    std::string cell;
    bool missing;
  } cases[] = {
      {"-99", true}, {"-99.0", false}, {" -99", false}, {"-099", false}, {"-99 ", false},
      {"-9", false}, {"", false},      {"-98", false},  {"+99", false},  {"-9x", false},
      {"99", false}, {"x99", false},   {"-8", false},   {"-", false},    {"-999", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsMissingCell(c.cell), c.missing) << c.cell;
    // Within a line that goes on: whatever four bytes follow the cell's.
    for (const char* after : {"\t1.0", "9\t99", "\0\0\0\0", "\xff\xff\xff\xff"}) {
      // The explicit 4 keeps the NUL bytes, and gives even an empty cell four readable bytes.
      const std::string line = c.cell + std::string(after, 4);
      // "-9" before "9\t99" starts with the mark's bytes; only its size, 2, rejects it.
      EXPECT_EQ(IsMissingCellWithin(line.data(), c.cell.size()), c.missing)
          << c.cell << " before " << testing::PrintToString(std::string(after, 4));
    }
  }
}
