/*
 * Checks that LineCells gives the same notes however a LineReader cuts up the line. Each test
 * calls Begin, then ReadLine with the notes as its rest, then TakeKept with the returned part, and
 * compares the result with known cells or with another way of reading.
 */
#include "check/line_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/memory_files.h"
#include "tests/reference.h"
#include "textio/line_reader.h"

TEST(LineCells, NotesTheFirstCellsAndCountsAllHoweverTheLineIsRead) {
  // Cells long and short around the kept part, read through buffers that
  // put the kept part's end and the TABs across refills.
  const std::string line =
      "2009-01-01\t00:00\t\t" + std::string(300, 'x') + "\t7\t\t" + std::string(70, 'y') + "\tlast";
  const std::vector<std::string> cells = ReferenceCells(line);
  // The line has 8 cells: 0 hands all of it over as the rest, 20 returns all of it as the kept
  // part, and the others split it.
  for (std::size_t kept : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{4},
                           std::size_t{6}, std::size_t{20}}) {
    for (std::size_t bufferSize : {2u, 5u, 64u, 64u * 1024u}) {
      for (std::size_t readSize : {1u, 7u, 1u << 20}) {
        SCOPED_TRACE(std::to_string(kept) + " kept, buffer " + std::to_string(bufferSize) +
                     ", reads of " + std::to_string(readSize));
        MemoryFiles files;
        files.files["in.txt"] = line + "\r\n" + line + "\n" + line;
        files.readSize = readSize;
        LineReader reader(files, bufferSize);
        reader.Open("in.txt");
        LineCells notes(6, 16, true);
        LineCells whole(20, 400, true);
        // The lines end in CR LF, in LF and with the file, yet Bytes must match the bare line each
        // time. Using the same notes again shows that Begin clears the last line's totals.
        for (int n = 0; n < 3; ++n) {
          notes.Begin(kept);
          notes.TakeKept(reader.ReadLine(kept, notes));
          EXPECT_EQ(notes.Cells(), cells.size());
          EXPECT_EQ(notes.Bytes(), line.size());
          ASSERT_EQ(notes.Noted(), 6u);
          for (std::size_t i = 0; i < notes.Noted(); ++i) {
            EXPECT_EQ(notes[i].start, cells[i].substr(0, 16)) << "cell " << i + 1;
            EXPECT_EQ(notes[i].size, cells[i].size()) << "cell " << i + 1;
            EXPECT_EQ(notes[i].Cut(), cells[i].size() > 16) << "cell " << i + 1;
            // An empty cell has no last byte, and back() on an empty string is undefined.
            if (!cells[i].empty()) {
              EXPECT_EQ(notes[i].last, cells[i].back()) << "cell " << i + 1;
            }
          }
        }
        reader.Close();
      }
    }
  }
}

TEST(LineCells, TellsCellsApartByTheirDigestsAndSkipsAByteOrderMark) {
  auto notesOf = [](const std::string& line, std::size_t skip, std::size_t kept) {
    MemoryFiles files;
    files.files["in.txt"] = line;
    files.readSize = 3;
    LineReader reader(files, 4);
    reader.Open("in.txt");
    // Only 4 bytes of each cell are kept, so both first cells start with "name" and have size 9;
    // the digest alone tells them apart.
    LineCells notes(4, 4, true);
    notes.Begin(kept, skip);
    notes.TakeKept(reader.ReadLine(kept, notes));
    return std::vector<CellNote>{notes[0], notes[1]};
  };
  const std::string a = "namexxxxA\tT";
  const std::string b = "namexxxxB\tT";
  EXPECT_EQ(notesOf(a, 0, 0), notesOf(a, 0, 3));
  EXPECT_FALSE(notesOf(a, 0, 0)[0] == notesOf(b, 0, 0)[0]);  // the same first bytes
  EXPECT_TRUE(notesOf(a, 0, 0)[1] == notesOf(b, 0, 0)[1]);
  // Keeping 0 cells sends the mark through Take, keeping 1 through TakeKept; the skip must work on
  // both ways.
  for (std::size_t kept : {std::size_t{0}, std::size_t{1}}) {
    EXPECT_EQ(notesOf("\xEF\xBB\xBF" + a, 3, kept), notesOf(a, 0, kept)) << kept;
  }
}

TEST(LineCells, NotesAnEmptyLineAsOneEmptyCell) {
  for (std::size_t kept : {std::size_t{0}, std::size_t{3}}) {
    MemoryFiles files;
    files.files["in.txt"] = "\r\nnext\r\n";
    LineReader reader(files);
    reader.Open("in.txt");
    LineCells notes(4, 8, false);
    notes.Begin(kept);
    notes.TakeKept(reader.ReadLine(kept, notes));
    // Cells are one more than the TABs, so a line without bytes still has one cell.
    EXPECT_EQ(notes.Cells(), 1u);
    EXPECT_EQ(notes.Noted(), 1u);
    EXPECT_EQ(notes[0].size, 0u);
    EXPECT_EQ(notes.Bytes(), 0u);
  }
}
