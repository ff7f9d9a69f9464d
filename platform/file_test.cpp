#include "platform/file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "platform/error_numbers.h"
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
  EXPECT_EQ(input.OpenForReading("out.txt"), kAccessDenied);
#ifndef _WIN32
  std::filesystem::create_symlink("out.txt", "link.txt");
  EXPECT_EQ(input.OpenForReading("link.txt"), kAccessDenied);
  EXPECT_EQ(input.OpenForReading("./out.txt"), kAccessDenied);
#endif
  ASSERT_EQ(output.Close(), 0);
  EXPECT_EQ(input.OpenForReading("out.txt"), 0);
  EXPECT_EQ(input.Close(), 0);
}

namespace {

// What a reader found at each step of a creation: the name absent, or the
// file there and refused to a reader.
std::vector<std::string> stepsSeen;

void LookAtTheName(const char* step, const std::string& name) {
  platform::File reader;
  int opened = reader.OpenForReading(name);
  std::string seen = opened == kFileNotFound   ? "absent"
                     : opened == kAccessDenied ? "refused"
                                               : "readable";
  stepsSeen.push_back(std::string(step) + ": " + seen);
}

}  // namespace

TEST(File, ItsNameAppearsOnlyOnceItIsLocked) {
  // Another run that opens the output as a data file at any moment of its
  // creation finds no such file, or a file it may not read; never an
  // unlocked file that is still being written.
  TempFolder folder;
  stepsSeen.clear();
  platform::SetCreateStepHook(LookAtTheName);
  platform::File output;
  int created = output.CreateNew("out.txt");
  platform::SetCreateStepHook(nullptr);
  ASSERT_EQ(created, 0);
#if defined(__linux__)
  EXPECT_EQ(stepsSeen,
            (std::vector<std::string>{"unnamed: absent", "locked: absent", "named: refused"}));
#else
  EXPECT_EQ(stepsSeen, (std::vector<std::string>{"named: refused"}));
#endif
  EXPECT_EQ(output.Close(), 0);
}

#ifndef _WIN32
TEST(File, CreatesWithThePermissionsTheUmaskLeaves) {
  TempFolder folder;
  ::mode_t previous = ::umask(027);
  platform::File output;
  int created = output.CreateNew("out.txt");
  ::umask(previous);
  ASSERT_EQ(created, 0);
  ASSERT_EQ(output.Close(), 0);
  EXPECT_EQ(std::filesystem::status("out.txt").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
}
#endif

TEST(File, TwoReadersShareAFile) {
  // Two runs may read the same data file at once.
  TempFolder folder;
  WriteBytes("data.xls", "h\r\n");
  platform::File first;
  platform::File second;
  EXPECT_EQ(first.OpenForReading("data.xls"), 0);
#ifdef _WIN32
  EXPECT_EQ(second.OpenForReading("data.xls"), kAccessDenied);  // opened unshared
#else
  EXPECT_EQ(second.OpenForReading("data.xls"), 0);
  EXPECT_EQ(second.Close(), 0);
#endif
  EXPECT_EQ(first.Close(), 0);
}

#ifdef _WIN32
TEST(File, IsAlwaysANewDiskFile) {
  // A name that opens a device is refused like a name in use; a name with a
  // character Windows forbids is refused before anything is opened, also in
  // the \\?\ form that would take it.
  TempFolder folder;
  for (const char* device : {"NUL", "\\\\.\\NUL", "//./nul"}) {
    platform::File output;
    EXPECT_EQ(output.CreateNew(device), kAccessDenied) << device;
    EXPECT_FALSE(output.IsOpen());
  }
  for (const char* name : {"a?b", "\\\\?\\GLOBALROOT\\Device\\Null", "a*b", "a<b", "a>b", "a|b",
                           "a\"b", "out:txt", "C:out.txt:x"}) {
    platform::File output;
    EXPECT_EQ(output.CreateNew(name), 123) << name;
  }
  EXPECT_TRUE(platform::FileExists("\\\\.\\NUL"));
  EXPECT_TRUE(platform::FileExists("//./nul"));
  EXPECT_FALSE(platform::FileExists("\\\\server\\share\\out.txt"));
}
#endif
