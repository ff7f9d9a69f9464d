// The whole check takes no lock on a file it reads: another process locks
// each of them exclusively while the check holds it open.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>

#include "check/check_run.h"
#include "check/read_only_files.h"
#include "platform/file_hooks.h"
#include "tests/test_support.h"
#include "textio/disk_files.h"
#include "tools/sample_data.h"

namespace {

// Whether another process got an exclusive lock at once, by name.
std::map<std::string, bool> lockedWhileHeld;

void LockFromAnotherProcess(const std::string& name) {
  pid_t child = ::fork();
  if (child == 0) {
    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
  }
  int status = 0;
  bool waited = child > 0 && ::waitpid(child, &status, 0) == child;
  lockedWhileHeld[name] = waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TEST(CheckFolder, TakesNoLockOnTheFilesItReads) {
  TempFolder folder;
  ASSERT_TRUE(WriteSampleYear(".", 2009, 40));
  ASSERT_TRUE(WriteSampleYear(".", 2010, 40));
  WriteBytes("Vantrimoleks.ini", ExampleControlFile());
  lockedWhileHeld.clear();
  platform::FileHooks hooks;
  hooks.inspected = LockFromAnotherProcess;
  platform::SetFileHooks(hooks);
  DiskFiles disk;
  ReadOnlyDiskFiles files(disk);
  DiskFolder seen;
  Report report;
  CheckFolder(files, seen, report);
  platform::SetFileHooks({});
  EXPECT_EQ(report.Status(), kCheckClean);
  const std::map<std::string, bool> expected = {
      {"Morvela_2009_data.xls", true}, {"Morvela_2010_data.xls", true}, {"Vantrimoleks.ini", true}};
  EXPECT_EQ(lockedWhileHeld, expected);
}
#endif
