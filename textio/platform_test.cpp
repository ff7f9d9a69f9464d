/*
 * Tests existence checks and file locking on real files in a temporary folder. The names are
 * relative, so each test sets up its TempFolder before it touches a file.
 */
#include "textio/platform.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/test_support.h"
#include "textio/io_error.h"

TEST(FileExists, CountsFilesButNotDirectories) {
  TempFolder folder;
  WriteBytes("file", "");
  std::filesystem::create_directory("folder");
  EXPECT_TRUE(platform::FileExists("file"));
  EXPECT_FALSE(platform::FileExists("folder"));
  EXPECT_FALSE(platform::FileExists("missing"));
  EXPECT_FALSE(platform::FileExists(""));
}

#ifndef _WIN32
TEST(FileExists, FollowsSymbolicLinks) {
  TempFolder folder;
  WriteBytes("file", "");
  std::filesystem::create_symlink("file", "link");
  // The link itself exists but its target does not; the answer is about the target.
  std::filesystem::create_symlink("nothing", "dangling");
  EXPECT_TRUE(platform::FileExists("link"));
  EXPECT_FALSE(platform::FileExists("dangling"));
}
#endif

TEST(File, CannotBeReadWhileItIsBeingWritten) {
  TempFolder folder;
  platform::File output;
  ASSERT_EQ(output.CreateNew("out.txt"), 0);
  platform::File input;
  // Both objects belong to one process, so the lock must hold within the program too. A refused
  // open leaves `input` without a handle, free for the next try.
  EXPECT_EQ(input.OpenForReading("out.txt"), kAccessDenied);
#ifndef _WIN32
  // The lock belongs to the file, not to its name, so another path to it is refused as well.
  std::filesystem::create_symlink("out.txt", "link.txt");
  EXPECT_EQ(input.OpenForReading("link.txt"), kAccessDenied);
  EXPECT_EQ(input.OpenForReading("./out.txt"), kAccessDenied);
#endif
  ASSERT_EQ(output.Close(), 0);
  EXPECT_EQ(input.OpenForReading("out.txt"), 0);
  EXPECT_EQ(input.Close(), 0);
}
