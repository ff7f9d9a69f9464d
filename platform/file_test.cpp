#include "platform/file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>

#include <cerrno>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "platform/error_numbers.h"
#include "platform/file_hooks.h"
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
  // unlocked file that is still being written. Where the file system has no
  // unnamed files, the name comes first and the lock at once after it.
  struct Case {
    bool withoutUnnamedFiles;
    std::vector<std::string> steps;
  } cases[] = {
#if defined(__linux__)
    {false, {"unnamed: absent", "locked: absent", "named: refused"}},
    {true, {"named: readable", "locked: refused"}},
#elif defined(_WIN32)
    {false, {"named: refused"}},
#else
    {false, {"named: readable", "locked: refused"}},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.withoutUnnamedFiles ? "without unnamed files" : "as the system allows");
    TempFolder folder;
    stepsSeen.clear();
    platform::FileHooks hooks;
    hooks.step = LookAtTheName;
    hooks.withoutUnnamedFiles = c.withoutUnnamedFiles;
    platform::SetFileHooks(hooks);
    platform::File output;
    int created = output.CreateNew("out.txt");
    platform::SetFileHooks({});
    ASSERT_EQ(created, 0);
    EXPECT_EQ(stepsSeen, c.steps);
    EXPECT_EQ(output.Close(), 0);
  }
}

TEST(File, NeverReplacesOrFollowsATakenNameOnEitherWayOfCreating) {
  // Both ways of creating (an unnamed file linked to its name, and the name
  // at once) refuse what has the name already, and report a missing folder.
  for (bool withoutUnnamedFiles : {false, true}) {
    SCOPED_TRACE(withoutUnnamedFiles ? "without unnamed files" : "as the system allows");
    TempFolder folder;
    WriteBytes("old.txt", "keep me");
    std::filesystem::create_directory("folder");
#ifndef _WIN32
    std::filesystem::create_symlink("target.txt", "link.txt");
#endif
    struct Case {
      std::string name;
      int number;
    } cases[] = {{"old.txt", kAccessDenied},
                 {"folder", kAccessDenied},
#ifndef _WIN32
                 {"link.txt", kAccessDenied},
#endif
                 {"missing/out.txt", kInvalidFilename}};
    platform::FileHooks hooks;
    hooks.withoutUnnamedFiles = withoutUnnamedFiles;
    platform::SetFileHooks(hooks);
    for (const Case& c : cases) {
      platform::File output;
      EXPECT_EQ(output.CreateNew(c.name), c.number) << c.name;
      EXPECT_FALSE(output.IsOpen()) << c.name;
    }
    platform::SetFileHooks({});
    EXPECT_EQ(ReadBytes("old.txt"), "keep me");
    EXPECT_FALSE(PathExists("target.txt"));
  }
}

#ifndef _WIN32
TEST(File, ReportsAFailedCreationAsTheWindowsBuildWould) {
  // The errno of a failed creation becomes the number of the Windows code of
  // the same meaning (a read-only file system: write protect, 19 + 131), and
  // one Windows has none for becomes 20000 + errno; on either way of creating.
  struct Case {
    int code;
    int number;
  } cases[] = {
      {EROFS, 150}, {ENOSPC, kDiskFull},    {EDQUOT, kDiskFull},       {EACCES, kAccessDenied},
      {EMFILE, 4},  {EXDEV, 20000 + EXDEV}, {ENOTSUP, 20000 + ENOTSUP}};
  for (bool withoutUnnamedFiles : {false, true}) {
    TempFolder folder;
    for (const Case& c : cases) {
      platform::FileHooks hooks;
      hooks.withoutUnnamedFiles = withoutUnnamedFiles;
      hooks.createErrno = c.code;
      platform::SetFileHooks(hooks);
      platform::File output;
      int number = output.CreateNew("out.txt");
      platform::SetFileHooks({});
      EXPECT_EQ(number, c.number) << c.code << (withoutUnnamedFiles ? " created at once" : "");
      EXPECT_FALSE(PathExists("out.txt"));
    }
  }
}
#endif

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

TEST(File, TellsWhetherTwoOpenFilesAreOneFile) {
  TempFolder folder;
  WriteBytes("data.xls", "h\r\n");
  platform::File output;
  platform::File input;
  platform::File closed;
  ASSERT_EQ(output.CreateNew("out.txt"), 0);
  ASSERT_EQ(input.OpenForReading("data.xls"), 0);
  EXPECT_TRUE(output.IsSameFileAs(output));
  EXPECT_TRUE(input.IsSameFileAs(input));
  EXPECT_FALSE(input.IsSameFileAs(output));
  EXPECT_FALSE(output.IsSameFileAs(input));
  EXPECT_FALSE(output.IsSameFileAs(closed));
  EXPECT_FALSE(closed.IsSameFileAs(closed));
  EXPECT_EQ(input.Close(), 0);
  EXPECT_EQ(output.Close(), 0);
}
