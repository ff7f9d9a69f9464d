#include "textio/line_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "textio/io_error.h"
#include "tests/test_support.h"

TEST(LineWriter, WritesWhole256ByteBlocksAndTheRestOnClose) {
  TempFolder folder;
  LineWriter writer;
  writer.Create("out.txt");
  writer.Write(std::string(256, 'a'));  // fits exactly: stays in the buffer
#ifdef _WIN32
  // The file is held without sharing, so nobody can look in meanwhile.
  EXPECT_THROW(ReadBytes("out.txt"), std::runtime_error);
#else
  EXPECT_EQ(ReadBytes("out.txt").size(), 0u);
#endif
  writer.Write("b");
#ifndef _WIN32
  EXPECT_EQ(ReadBytes("out.txt"), std::string(256, 'a'));
#endif
  writer.WriteLine(std::string(600, 'c'));  // 1 + 600 + 2 bytes: two more blocks
#ifndef _WIN32
  EXPECT_EQ(ReadBytes("out.txt").size(), 768u);
#endif
  writer.Close();
  EXPECT_EQ(ReadBytes("out.txt"), std::string(256, 'a') + "b" + std::string(600, 'c') + "\r\n");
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
