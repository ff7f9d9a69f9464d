/*
 * Checks that a save either replaces the whole file or leaves the old one untouched, with no stray
 * file beside it. Each test saves under relative names, then compares the error number, the
 * content and the full folder listing from Names. The full disk is imitated in a child process,
 * whose exit status carries the verdict back.
 */
#include "platform/whole_file_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/error_numbers.h"
#include "tests/test_support.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

// Returns a set because directory iteration has no fixed order; subfolders are listed too.
std::set<std::string> Names() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace

TEST(SaveWholeFile, CreatesAMissingFileAndReplacesAnExistingOneLeavingNothingElse) {
  TempFolder folder;
  EXPECT_EQ(platform::SaveWholeFile("a.ini", "first\r\n").number, 0);
  EXPECT_EQ(ReadBytes("a.ini"), "first\r\n");
  EXPECT_EQ(platform::SaveWholeFile("a.ini", "second").number, 0);
  EXPECT_EQ(ReadBytes("a.ini"), "second");
  EXPECT_EQ(Names(), std::set<std::string>{"a.ini"});
  // Takes the first name a POSIX save tries for its new file. The exclusive creation fails there,
  // so the save moves on to "a.ini.saving1" and must leave this file alone.
  WriteBytes("a.ini.saving", "left by a crash");
  EXPECT_EQ(platform::SaveWholeFile("a.ini", "third").number, 0);
  EXPECT_EQ(ReadBytes("a.ini"), "third");
  EXPECT_EQ(ReadBytes("a.ini.saving"), "left by a crash");
  EXPECT_EQ(Names(), (std::set<std::string>{"a.ini", "a.ini.saving"}));
}

TEST(SaveWholeFile, LeavesAReadOnlyFileAndAFolderAsTheyWere) {
  TempFolder folder;
  WriteBytes("a.ini", "old");
  // All three write bits must go, as the POSIX side refuses only a mode with none of them: 0644
  // becomes 0444.
  fs::permissions("a.ini",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  platform::SaveOutcome outcome = platform::SaveWholeFile("a.ini", "new");
  EXPECT_EQ(outcome.number, kAccessDenied);
  EXPECT_STREQ(outcome.step, "replacing");
  EXPECT_EQ(ReadBytes("a.ini"), "old");
  fs::create_directory("b.ini");
  EXPECT_EQ(platform::SaveWholeFile("b.ini", "new").number, kAccessDenied);
  // The missing folder surfaces only when the new file is created, because the lookup of the name
  // just reports it as absent.
  EXPECT_EQ(platform::SaveWholeFile("nowhere/c.ini", "new").number, kInvalidFilename);
  EXPECT_EQ(Names(), (std::set<std::string>{"a.ini", "b.ini"}));
  fs::permissions("a.ini", fs::perms::owner_write, fs::perm_options::add);
}

#ifndef _WIN32
// A disk that fills up while the new file is written, as a file size limit
// makes it, in a process of its own.
TEST(SaveWholeFile, LeavesTheOldFileWhenTheDiskIsFull) {
  TempFolder folder;
  const std::string old(3000, 'o');
  WriteBytes("a.ini", old);
  // The size limit and the ignored signal apply to a whole process, so they are set in a child and
  // cannot disturb the other tests.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limit in bytes: of the 5000 to be written only 1000 fit, so the save fails
    // partway through its new file.
    struct rlimit limit {
      1000, 1000
    };
    ::setrlimit(RLIMIT_FSIZE, &limit);
    platform::SaveOutcome outcome = platform::SaveWholeFile("a.ini", std::string(5000, 'n'));
    ::_exit(outcome.number == kDiskFull && std::string(outcome.step) == "writing" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadBytes("a.ini"), old);
  EXPECT_EQ(Names(), std::set<std::string>{"a.ini"});
}
#endif
