#include "textio/line_writer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "textio/io_error.h"
#include "tests/test_support.h"

TEST(LineWriter, WritesWhole256ByteBlocksAndTheRestOnClose) {
  TempFolder folder;
  LineWriter writer;
  writer.Create("out.txt");
  writer.Write(std::string(256, 'a'));  // fits exactly: stays in the buffer
  EXPECT_EQ(ReadBytes("out.txt").size(), 0u);
  writer.Write("b");
  EXPECT_EQ(ReadBytes("out.txt"), std::string(256, 'a'));
  writer.WriteLine(std::string(600, 'c'));  // 1 + 600 + 2 bytes: two more blocks
  EXPECT_EQ(ReadBytes("out.txt").size(), 768u);
  writer.Close();
  EXPECT_EQ(ReadBytes("out.txt"), std::string(256, 'a') + "b" + std::string(600, 'c') + "\r\n");
}

TEST(LineWriter, AWriterLeftUnclosedKeepsOnlyTheBlocksWritten) {
  TempFolder folder;
  {
    LineWriter writer;
    writer.Create("out.txt");
    writer.WriteLine(std::string(300, 'x'));
  }
  EXPECT_EQ(ReadBytes("out.txt"), std::string(256, 'x'));
}

TEST(LineWriter, NeverReplacesOrFollowsAnExistingName) {
  TempFolder folder;
  WriteBytes("old.txt", "keep me");
  ASSERT_EQ(::symlink("target.txt", "link.txt"), 0);
  struct Case {
    std::string name;
    int number;
  } cases[] = {{"old.txt", kAccessDenied},
               {".", kAccessDenied},
               {"link.txt", kAccessDenied},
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
