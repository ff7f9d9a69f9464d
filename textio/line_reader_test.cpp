#include "textio/line_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/caught_failure.h"
#include "tests/memory_files.h"
#include "tests/test_support.h"
#include "textio/cell_ends.h"
#include "textio/disk_files.h"
#include "textio/io_error.h"

namespace {

using Lines = std::vector<std::string>;

// Every line of `bytes` read while AtEnd() was false, each keeping `cells`,
// with reads of at most `readSize` bytes into a buffer of `bufferSize`.
// Each line is read once more split as it is swept, up to `cells` or to all
// the cells a line can have, which must give the same line (or, kept up to
// fewer cells, a part of it) and its cells.
Lines ReadAll(const std::string& bytes, std::size_t bufferSize, std::size_t readSize = SIZE_MAX,
              std::size_t cells = LineReader::kWholeLine) {
  MemoryFiles files;
  files.files["in.txt"] = bytes;
  files.readSize = readSize;
  LineReader reader(files, bufferSize);
  reader.Open("in.txt");
  Lines lines;
  while (!reader.AtEnd()) lines.emplace_back(reader.ReadLine(cells));
  reader.Close();
  const std::size_t splitCells = std::min(cells, static_cast<std::size_t>(kCellsPerLine));
  LineReader splitting(files, bufferSize);
  splitting.Open("in.txt");
  SplitLine split;
  for (const std::string& line : lines) {
    EXPECT_FALSE(splitting.AtEnd());
    splitting.ReadLine(splitCells, split);
    if (splitCells == cells) {
      EXPECT_EQ(split.line, line) << "split, " << cells << " cells";
    } else {
      EXPECT_EQ(line.substr(0, split.line.size()), split.line) << "split, all cells";
    }
    std::size_t kept = 0;  // the line up to its splitCells-th TAB
    for (std::size_t tabs = 0; kept < line.size() && (line[kept] != '\t' || ++tabs < splitCells);)
      ++kept;
    if (splitCells > 0) {
      EXPECT_GE(split.line.size(), kept) << "split of '" << line << "'";
    }
    CellEnds ends;
    const std::size_t found = FindCellEnds(split.line, splitCells, ends);
    EXPECT_EQ(split.cells, found) << "split, " << splitCells << " cells";
    for (std::size_t cell = 1; cell <= std::min(found, split.cells); ++cell) {
      EXPECT_EQ(split.ends[cell], ends[cell]) << "cell " << cell << " of '" << line << "'";
    }
  }
  EXPECT_TRUE(splitting.AtEnd());
  splitting.Close();
  return lines;
}

// The next line of `reader`, kept up to `cells`, read plainly or split.
std::string_view ReadOne(LineReader& reader, std::size_t cells, bool split, SplitLine& into) {
  if (!split) return reader.ReadLine(cells);
  reader.ReadLine(cells, into);
  return into.line;
}

}  // namespace

TEST(LineReader, SplitsAtEveryLineEndRule) {
  struct Case {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\rc", {"a", "b", "c"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"\r\n", {""}},
      {"\n\n", {"", ""}},
      {"\r\r\r", {"", "", ""}},
      {"a\x1a"
       "b\r\nc",
       {"a"}},
      {"a\r\n\x1a"
       "b",
       {"a"}},
      {"\x1a"
       "abc",
       {}},
      {"a\r\x1a", {"a"}},
      {std::string("a\0b\tc\n", 6), {std::string("a\0b\tc", 5)}},
      {"\xff\xfe\n", {"\xff\xfe"}},
  };
  // Buffers and reads that put line ends and CR LF pairs across refills.
  for (std::size_t bufferSize : {2u, 3u, 5u, 64u * 1024u}) {
    for (std::size_t readSize : {1u, 2u, 7u, 1u << 20}) {
      for (const Case& c : cases) {
        EXPECT_EQ(ReadAll(c.bytes, bufferSize, readSize), c.lines)
            << "buffer " << bufferSize << ", reads of " << readSize << ", bytes '" << c.bytes
            << "'";
      }
    }
  }
}

TEST(LineReader, ReadsLinesLongerThanItsBuffer) {
  std::string longLine(200000, 'x');
  longLine[123456] = '\t';
  EXPECT_EQ(ReadAll(longLine + "\r\nshort\r\n" + longLine, LineReader::kDefaultBufferSize),
            (Lines{longLine, "short", longLine}));
}

TEST(LineReader, ReadingAtTheEndGivesEmptyLinesWithoutError) {
  MemoryFiles files;
  files.files["in.txt"] = "one\r\n";
  LineReader reader(files);
  reader.Open("in.txt");
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(reader.ReadLine(), "one");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_TRUE(reader.AtEnd());
  reader.Close();
}

TEST(LineReader, KeepsAtLeastTheCellsAskedForOfEveryLine) {
  // However the line is read, what comes back starts with the kept cells
  // and is a part of the line.
  const std::string line = "a\tbb\t\tccc\td";
  struct Case {
    std::size_t cells;
    std::string kept;
  } cases[] = {{0, ""}, {1, "a"}, {2, "a\tbb"}, {3, "a\tbb\t"}, {5, line}, {9, line}};
  for (const Case& c : cases) {
    for (std::size_t bufferSize : {2u, 4u, 64u * 1024u}) {
      for (std::size_t readSize : {1u, 3u, 1u << 20}) {
        Lines lines = ReadAll(line + "\r\n" + line + "\r" + line, bufferSize, readSize, c.cells);
        ASSERT_EQ(lines.size(), 3u);
        for (const std::string& read : lines) {
          EXPECT_EQ(read.substr(0, c.kept.size()), c.kept) << c.cells << " cells";
          EXPECT_EQ(line.substr(0, read.size()), read) << c.cells << " cells";
        }
      }
    }
  }
}

TEST(LineReader, HandsTheBytesItDoesNotKeepToTheRestInOrder) {
  // The view and the pieces handed over make the whole line, however it is
  // read; the pieces start at the TAB that ends the kept part, or at the
  // line's start when nothing is kept.
  struct Pieces final : LineRest {
    void Take(std::string_view bytes) override {
      EXPECT_FALSE(bytes.empty());
      if (taken.empty()) first = bytes.front();
      taken.append(bytes);
    }
    std::string taken;
    char first = 0;
  };
  const std::string line = "a\tbb\t\tccc\t" + std::string(300, 'd') + "\te";
  for (std::size_t cells : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{5},
                            std::size_t{9}, LineReader::kWholeLine}) {
    for (std::size_t bufferSize : {2u, 4u, 64u, 64u * 1024u}) {
      for (std::size_t readSize : {1u, 3u, 1u << 20}) {
        MemoryFiles files;
        files.files["in.txt"] = line + "\r\n" + line + "\r" + line;
        files.readSize = readSize;
        LineReader reader(files, bufferSize);
        reader.Open("in.txt");
        for (int n = 0; n < 3; ++n) {
          Pieces rest;
          std::string view(reader.ReadLine(cells, rest));
          EXPECT_EQ(view + rest.taken, line) << cells << " cells, buffer " << bufferSize;
          if (!rest.taken.empty()) {
            EXPECT_EQ(rest.first, cells == 0 ? 'a' : '\t') << cells;
          }
        }
        EXPECT_TRUE(reader.AtEnd());
        reader.Close();
      }
    }
  }
}

TEST(LineReader, AByte26EndsTheFileWhereverItStands) {
  // Also in the part of a line that is dropped past the kept cells, and as
  // the next byte after a line, where AtEnd sees it.
  struct Case {
    std::string bytes;
    Lines lines;  // whole
  } cases[] = {
      {"a\tbbbbbbbbb\x1a"
       "zz\r\nnext\r\n",
       {"a\tbbbbbbbbb"}},
      {"a\tb\tccccccccccccc\r\nd\te\x1a"
       "f\tg",
       {"a\tb\tccccccccccccc", "d\te"}},
      {"a\tb\r\n\x1a\r\nmore\r\n", {"a\tb"}},
      {"a\tb\r\x1a\nmore", {"a\tb"}},
      {"\x1a\r\n", {}},
      {"aaaaaaaaaaaaaaaaaaaaaaaa\x1a", {"aaaaaaaaaaaaaaaaaaaaaaaa"}},
  };
  for (const Case& c : cases) {
    for (std::size_t cells : {LineReader::kNoCell, std::size_t{1}, LineReader::kWholeLine}) {
      for (std::size_t bufferSize : {2u, 3u, 5u, 64u * 1024u}) {
        for (std::size_t readSize : {1u, 4u, 1u << 20}) {
          Lines lines = ReadAll(c.bytes, bufferSize, readSize, cells);
          ASSERT_EQ(lines.size(), c.lines.size()) << c.bytes << ", " << cells << " cells";
          for (std::size_t n = 0; n < lines.size(); ++n) {
            const std::string& whole = c.lines[n];
            std::size_t kept = cells == LineReader::kNoCell ? 0
                               : cells == 1                 ? whole.find('\t')
                                                            : std::string::npos;
            EXPECT_EQ(lines[n].substr(0, std::min(kept, whole.size())),
                      whole.substr(0, std::min(kept, whole.size())))
                << c.bytes << ", " << cells << " cells";
            EXPECT_EQ(whole.substr(0, lines[n].size()), lines[n]);
          }
        }
      }
    }
  }
}

TEST(LineReader, TellsWhereTheFileEndedAndWhetherItsLastLineHadItsEnd) {
  // At the end, the position is the file's size or the offset of the byte
  // 26 that ended it, also in the dropped part of a line and across reads.
  struct Case {
    std::string bytes;
    std::uint64_t end;
    bool lastEnded;
  } cases[] = {
      {"", 0, false},
      {"a", 1, false},
      {"a\r\n", 3, true},
      {"a\r", 2, true},
      {"a\r\r\n", 4, true},
      {"a\nbb", 4, false},
      {"a\tbbbbbbbbb\x1a"
       "zz\r\nnext\r\n",
       11, false},
      {"a\tb\r\n\x1a\r\nmore\r\n", 5, true},
      {"a\tb\r\x1a\nmore", 4, true},
      {"\x1a\r\n", 0, false},
      {"aaaaaaaaaaaaaaaaaaaaaaaa\x1a", 24, false},
      {"x\r\naaaaaaaaaaaaaaaaaaaaaaa\tbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\x1a", 63, false},
  };
  for (const Case& c : cases) {
    for (std::size_t cells : {LineReader::kNoCell, std::size_t{1}, LineReader::kWholeLine}) {
      for (std::size_t bufferSize : {2u, 3u, 5u, 64u * 1024u}) {
        for (std::size_t readSize : {1u, 4u, 1u << 20}) {
          MemoryFiles files;
          files.files["in.txt"] = c.bytes;
          files.readSize = readSize;
          for (bool split : {false, true}) {
            LineReader reader(files, bufferSize);
            reader.Open("in.txt");
            SplitLine into;
            const std::size_t kept =
                split ? std::min(cells, static_cast<std::size_t>(kCellsPerLine)) : cells;
            while (!reader.AtEnd()) ReadOne(reader, kept, split, into);
            EXPECT_EQ(reader.Position(), c.end)
                << c.bytes << ", " << cells << " cells, buffer " << bufferSize << ", reads of "
                << readSize << (split ? ", split" : "");
            EXPECT_EQ(reader.LastLineEnded(), c.lastEnded) << c.bytes;
            reader.Close();
          }
        }
      }
    }
  }
}

TEST(LineReader, ScansWhatItDoesNotKeepWithoutGrowing) {
  // A line of 5 MB, skipped or kept up to its first cell, goes through the
  // buffer it started with: no read asks for more than that.
  for (std::size_t cells : {LineReader::kNoCell, std::size_t{1}}) {
    for (bool split : {false, true}) {
      MemoryFiles files;
      files.files["in.txt"] = "ab\t" + std::string(5000000, 'x') + "\r\nnext\r\n";
      LineReader reader(files);
      reader.Open("in.txt");
      SplitLine into;
      std::string first(ReadOne(reader, cells, split, into));
      EXPECT_EQ(reader.ReadLine(), "next");
      EXPECT_LE(files.largestRead, LineReader::kDefaultBufferSize);
      EXPECT_EQ(first, cells == 1 ? "ab" : "");
    }
  }
}

TEST(LineReader, EndsALineThatNeverEnds) {
  // A file that never ends, such as /dev/zero, is one endless line: a kept
  // part past 256 MiB is out of memory, a line past 4 GiB invalid input.
  struct Case {
    std::size_t cells;
    int number;
    std::string operation;
  } cases[] = {{3, kOutOfMemory, "keeping a line of \"zero\""},
               {LineReader::kNoCell, kInvalidInput, "reading a line of \"zero\""}};
  for (const Case& c : cases) {
    for (bool split : {false, true}) {
      MemoryFiles files;
      files.endless["zero"] = '\0';
      LineReader reader(files);
      reader.Open("zero");
      SplitLine into;
      IoFailure failure = CaughtFailure([&] { ReadOne(reader, c.cells, split, into); });
      EXPECT_EQ(failure.number, c.number);
      EXPECT_EQ(failure.operation, c.operation);
    }
  }
}

TEST(LineReader, KeepsTheKeptPartOfALineLongerThanTheCap) {
  // A header of exactly 256 MiB grows the buffer to the cap and one read, so
  // that the next line comes in whole in one read, its TABs not yet counted:
  // a line longer than the cap whose part up to its second TAB is shorter
  // is kept, not refused.
  constexpr std::size_t kCap = LineReader::kMaxKeptLength;
  std::string bytes;
  bytes.reserve(2 * kCap + 40);
  bytes.append(kCap, 'h').append("\r\n").append(kCap - 10, 'z').append("\tb\t");
  bytes.append(20, 'z').append("\r\nnext\r\n");
  MemoryFiles files;
  files.files["in.txt"] = std::move(bytes);
  for (bool split : {false, true}) {
    LineReader reader(files);
    reader.Open("in.txt");
    SplitLine into;
    EXPECT_EQ(ReadOne(reader, 2, split, into).size(), kCap);
    std::string_view kept = ReadOne(reader, 2, split, into);
    EXPECT_GE(kept.size(), kCap - 8);
    EXPECT_EQ(kept.substr(kCap - 10, 2), "\tb");
    if (split) {
      EXPECT_EQ(into.cells, 2u);
      EXPECT_EQ(into.ends[1], kCap - 10);
      EXPECT_EQ(into.ends[2], kCap - 8);
    }
    EXPECT_EQ(reader.ReadLine(), "next");
  }
}

TEST(LineReader, FailuresRaiseTheirErrorNumber) {
  MemoryFiles files;
  files.files["in.txt"] = "one\r\ntwo\r\n";
  files.readSize = 4;
  files.failRead = 2;
  files.failNumber = 161;
  LineReader reader(files);
  EXPECT_EQ(CaughtFailure([&] { reader.Open("missing.txt"); }).number, kFileNotFound);
  reader.Open("in.txt");
  IoFailure failure = CaughtFailure([&] { reader.ReadLine(); });
  EXPECT_EQ(failure.number, 161);
  EXPECT_EQ(failure.operation, "reading \"in.txt\"");
}

TEST(LineReader, OpensFilesOnDisk) {
  TempFolder folder;
  DiskFiles disk;
  WriteBytes("file", "one\r\n");
  struct Case {
    std::string name;
    int number;
  } cases[] = {
      {"missing.txt", kFileNotFound}, {".", kAccessDenied}, {"file/below", kInvalidFilename}};
  for (const Case& c : cases) {
    LineReader reader(disk);
    IoFailure failure = CaughtFailure([&] { reader.Open(c.name); });
    EXPECT_EQ(failure.number, c.number) << c.name;
    EXPECT_EQ(failure.operation,
              "opening \"" + c.name + "\" in \"" + folder.path() + "\" for reading");
  }
  LineReader reader(disk);
  reader.Open("file");
  EXPECT_EQ(reader.ReadLine(), "one");
  reader.Close();
}

TEST(LineReader, ReadsAFileItsCallerOpenedUnderItsName) {
  MemoryFiles files;
  files.files["opened.txt"] = "one\r\ntwo\r\nlast";
  files.workingFolder = "/data";
  files.failRead = 3;
  files.failNumber = 161;
  files.readSize = 5;
  std::unique_ptr<ByteSource> opened;
  ASSERT_EQ(files.OpenForReading("opened.txt", opened), 0);
  LineReader reader(files);
  // A file opened before: the reader takes it from its first byte.
  reader.Open("opened.txt");
  EXPECT_EQ(reader.ReadLine(), "one");
  reader.Open(std::move(opened), "opened.txt");
  EXPECT_EQ(reader.ReadLine(), "one");
  EXPECT_EQ(reader.Position(), 5u);
  IoFailure failure = CaughtFailure([&] { reader.ReadLine(); });
  EXPECT_EQ(failure.number, 161);
  EXPECT_EQ(failure.operation, "reading \"opened.txt\" in \"/data\"");
}
