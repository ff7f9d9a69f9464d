#include "textio/line_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "textio/io_error.h"
#include "tests/test_support.h"

namespace {

// Checks how much the file holds while the writer has it open; the Windows
// build holds it without sharing, so nobody can look in meanwhile.
void ExpectWritten(std::size_t size) {
#ifndef _WIN32
  EXPECT_EQ(ReadBytes("out.txt").size(), size);
#else
  (void)size;
  EXPECT_THROW(ReadBytes("out.txt"), std::runtime_error);
#endif
}

}  // namespace

TEST(LineWriter, WritesWhole256ByteBlocksAndTheRestOnClose) {
  TempFolder folder;
  LineWriter writer;
  writer.Create("out.txt");
  writer.Write(std::string(256, 'a'));  // fits exactly: stays in the current block
  writer.WriteDueBlocks();
  ExpectWritten(0);
  writer.Write("b");
  writer.WriteLine(std::string(600, 'c'));  // 1 + 600 + 2 bytes: two more blocks
  ExpectWritten(0);                        // gathered, not yet written
  writer.WriteDueBlocks();
  ExpectWritten(768);
  writer.WriteDueBlocks();
  ExpectWritten(768);
  writer.Close();
  EXPECT_EQ(ReadBytes("out.txt"), std::string(256, 'a') + "b" + std::string(600, 'c') + "\r\n");
}

TEST(LineWriter, WritesTheDueBlocksWhenItsRoomIsFull) {
  TempFolder folder;
  LineWriter writer;
  writer.Create("out.txt");
  writer.Write(std::string(LineWriter::kGatherSize, 'a'));
  ExpectWritten(0);
  writer.Write("b");
  ExpectWritten(LineWriter::kGatherSize - 256);
  // A text longer than the room goes out block by block as it is stored.
  std::string longText(3 * LineWriter::kGatherSize + 5, 'c');
  writer.Write(longText);
  writer.WriteDueBlocks();
  ExpectWritten(4 * LineWriter::kGatherSize);
  writer.Close();
  EXPECT_EQ(ReadBytes("out.txt"), std::string(LineWriter::kGatherSize, 'a') + "b" + longText);
}

TEST(LineWriter, TakesEmptyTextOfAnyKind) {
  TempFolder folder;
  LineWriter writer;
  writer.Create("out.txt");
  writer.Write(std::string_view());
  writer.WriteLine(std::string_view());
  writer.Close();
  EXPECT_EQ(ReadBytes("out.txt"), "\r\n");
}

TEST(LineWriter, AWriterLeftUnclosedKeepsOnlyTheBlocksWritten) {
  TempFolder folder;
  for (bool writeDue : {false, true}) {
    {
      LineWriter writer;
      writer.Create("out.txt");
      writer.WriteLine(std::string(300, 'x'));
      if (writeDue) writer.WriteDueBlocks();
    }
    EXPECT_EQ(ReadBytes("out.txt"), std::string(writeDue ? 256 : 0, 'x'));
    std::filesystem::remove("out.txt");
  }
}

TEST(LineWriter, NeverReplacesOrFollowsAnExistingName) {
  TempFolder folder;
  WriteBytes("old.txt", "keep me");
#ifndef _WIN32
  std::filesystem::create_symlink("target.txt", "link.txt");
#endif
  struct Case {
    std::string name;
    int number;
  } cases[] = {{"old.txt", kAccessDenied},
               {".", kAccessDenied},
#ifndef _WIN32
               {"link.txt", kAccessDenied},  // a dangling link is not followed
#endif
               {"missing/out.txt", kInvalidFilename},
               {"old.txt/out.txt", kInvalidFilename},
               {std::string("a\0b", 3), kInvalidFilename}};
  for (const Case& c : cases) {
    LineWriter writer;
    try {
      writer.Create(c.name);
      ADD_FAILURE() << c.name;
    } catch (const IoFailure& failure) {
      EXPECT_EQ(failure.number, c.number) << c.name;
    }
  }
  EXPECT_EQ(ReadBytes("old.txt"), "keep me");
  EXPECT_FALSE(PathExists("target.txt"));
  EXPECT_FALSE(PathExists("a"));
}
