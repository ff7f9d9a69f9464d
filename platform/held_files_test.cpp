#include "platform/held_files.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include <functional>
#include <string>

#include "platform/error_numbers.h"
#include "platform/file.h"
#include "tests/test_support.h"

namespace {

// Whether the program's own open for reading fails, as a run's does.
bool OpenForReadingFails(const std::string& name) {
  platform::File file;
  return file.OpenForReading(name) != 0;
}

#ifndef _WIN32
// Another holder of "data.xls", as another program holds it: its own open
// file description, with `lock` taken on it.
struct OtherHolder {
  int fd = -1;
  explicit OtherHolder(const std::function<bool(int)>& lock) {
    fd = ::open("data.xls", O_RDWR | O_CLOEXEC);
    if (fd >= 0 && !lock(fd)) {
      ::close(fd);
      fd = -1;
    }
  }
  ~OtherHolder() {
    if (fd >= 0) ::close(fd);
  }
};

bool RecordLock(int fd, int command) {
  struct flock range = {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  return ::fcntl(fd, command, &range) == 0;
}
#endif

}  // namespace

#ifndef _WIN32
// Only an exclusive flock makes the program's open fail, and only that is
// seen; the look opens nothing and locks nothing.
TEST(HeldFiles, SeesTheExclusiveFlockThatMakesAnOpenFail) {
  TempFolder folder;
  const struct {
    const char* what;
    std::function<bool(int)> lock;
    bool held;
  } cases[] = {
    {"no lock", [](int) { return true; }, false},
    {"an exclusive flock", [](int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }, true},
    {"a shared flock", [](int fd) { return ::flock(fd, LOCK_SH | LOCK_NB) == 0; }, false},
    {"a POSIX record lock", [](int fd) { return RecordLock(fd, F_SETLK); }, false},
#if defined(F_OFD_SETLK)
    {"an open file description lock", [](int fd) { return RecordLock(fd, F_OFD_SETLK); }, false},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes("data.xls", "header\r\n");
    OtherHolder holder(c.lock);
    ASSERT_GE(holder.fd, 0);
    EXPECT_EQ(platform::IsHeldAgainstReading("data.xls"), c.held);
    EXPECT_EQ(OpenForReadingFails("data.xls"), c.held);
  }
  // The lock of another file of the folder is another file's.
  WriteBytes("other.xls", "");
  int other = ::open("other.xls", O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  EXPECT_FALSE(platform::IsHeldAgainstReading("data.xls"));
  EXPECT_TRUE(platform::IsHeldAgainstReading("other.xls"));
  ::close(other);
  EXPECT_FALSE(platform::IsHeldAgainstReading("missing.xls"));
  EXPECT_FALSE(platform::IsHeldAgainstReading("/dev/null"));
}
#else
// A handle that may write, or that does not share reading, makes the
// program's open fail and is seen; a reader that shares reading makes it
// fail too, and is not.
TEST(HeldFiles, SeesAHandleThatMayWriteOrSharesNoReading) {
  TempFolder folder;
  const struct {
    const char* what;
    DWORD access;
    DWORD sharing;
    bool held;
  } cases[] = {
      {"a writer that shares reading", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, true},
      {"a writer that shares everything", GENERIC_WRITE,
       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true},
      {"a reader that shares nothing", GENERIC_READ, 0, true},
      {"a reader that shares reading", GENERIC_READ, FILE_SHARE_READ, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes("data.xls", "header\r\n");
    HANDLE other = ::CreateFileW(L"data.xls", c.access, c.sharing, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    EXPECT_EQ(platform::IsHeldAgainstReading("data.xls"), c.held);
    EXPECT_TRUE(OpenForReadingFails("data.xls"));
    ::CloseHandle(other);
  }
  EXPECT_FALSE(platform::IsHeldAgainstReading("data.xls"));
  EXPECT_FALSE(OpenForReadingFails("data.xls"));
  EXPECT_FALSE(platform::IsHeldAgainstReading("missing.xls"));
  EXPECT_FALSE(platform::IsHeldAgainstReading("NUL"));
}
#endif

// A run's output, held as a run holds it while it writes, is seen; once it
// is closed, no more.
TEST(HeldFiles, SeesARunsOutputWhileItIsWritten) {
  TempFolder folder;
  platform::File output;
  ASSERT_EQ(output.CreateNew("out.txt"), 0);
  EXPECT_TRUE(platform::IsHeldAgainstReading("out.txt"));
  EXPECT_EQ(output.Write("x\r\n", 3), 0);
  EXPECT_EQ(output.Close(), 0);
  EXPECT_FALSE(platform::IsHeldAgainstReading("out.txt"));
}
