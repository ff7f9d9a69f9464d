/*
 * Checks platform::FileExists against real entries created by relative names: files count, folders
 * and missing names do not.
 */
#include "textio/file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/test_support.h"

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
  // The link itself exists but its target does not, and the target decides the answer.
  std::filesystem::create_symlink("nothing", "dangling");
  EXPECT_TRUE(platform::FileExists("link"));
  EXPECT_FALSE(platform::FileExists("dangling"));
}
#endif
