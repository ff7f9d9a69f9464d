// Opening a file to inspect it: the kind at the opening, no FIFO or device
// opened, no lock, everything shared.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/error_numbers.h"
#include "platform/file.h"
#include "platform/file_hooks.h"
#include "tests/test_support.h"

namespace {

using platform::FileKind;

// Every byte an inspecting open gives.
std::string ReadAll(platform::File& file) {
  std::string bytes;
  char block[4096];
  for (std::size_t got = 1; got != 0;) {
    if (file.Read(block, sizeof block, got) != 0) return "(failed)";
    bytes.append(block, got);
  }
  return bytes;
}

// Both ways of opening on POSIX: by descriptor, and after a look.
class OpenToInspect : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    platform::FileHooks hooks;
    hooks.withoutPathDescriptors = GetParam();
    platform::SetFileHooks(hooks);
  }
  void TearDown() override { platform::SetFileHooks({}); }
  TempFolder folder_;
};

}  // namespace

TEST_P(OpenToInspect, OpensOnlyARegularFileAndTellsTheKindAndSize) {
  WriteBytes("data.xls", "header\r\n1\r\n");
  std::filesystem::create_directory("folder");
  struct Case {
    const char* name;
    int number;
    FileKind kind;
  } cases[] = {
      {"data.xls", 0, FileKind::kRegular},
      {"missing.xls", kFileNotFound, FileKind::kMissing},
      {"folder", kAccessDenied, FileKind::kDirectory},
#ifdef _WIN32
      {"NUL", kAccessDenied, FileKind::kDevice},
#else
      {"/dev/null", kAccessDenied, FileKind::kDevice},
#endif
  };
  for (const Case& c : cases) {
    platform::File file;
    FileKind kind = FileKind::kMissing;
    std::uint64_t size = 99;
    EXPECT_EQ(file.OpenToInspect(c.name, kind, size), c.number) << c.name;
    EXPECT_EQ(kind, c.kind) << c.name;
    EXPECT_EQ(file.IsOpen(), c.number == 0) << c.name;
    if (c.number == 0) {
      EXPECT_EQ(size, 11u);
      EXPECT_EQ(ReadAll(file), "header\r\n1\r\n");
    }
  }
}

TEST_P(OpenToInspect, TakesNoLockAndSharesTheFileWithWriters) {
  WriteBytes("data.xls", "old");
  platform::File file;
  FileKind kind = FileKind::kMissing;
  std::uint64_t size = 0;
  ASSERT_EQ(file.OpenToInspect("data.xls", kind, size), 0);
  // Another program writes and appends to it meanwhile.
  std::FILE* writer = std::fopen("data.xls", "ab");
  ASSERT_NE(writer, nullptr);
  EXPECT_GE(std::fputs("er", writer), 0);
  EXPECT_EQ(std::fclose(writer), 0);
#ifndef _WIN32
  // A logger's exclusive lock is granted while the file is inspected.
  int other = ::open("data.xls", O_RDWR | O_CLOEXEC);
  ASSERT_GE(other, 0);
  EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  ::close(other);
#endif
  EXPECT_EQ(size, 3u);
}

#ifndef _WIN32
TEST_P(OpenToInspect, NeverOpensAFifoThatAWriterWaitsAt) {
  // A writer that waits in its own open would be let through by any open
  // for reading, and would then fail as the reader closes.
  ASSERT_EQ(::mkfifo("pipe.xls", 0600), 0);
  std::atomic<bool> released{false};
  std::thread writer([&] {
    int fd = ::open("pipe.xls", O_WRONLY | O_CLOEXEC);
    released = true;
    if (fd >= 0) ::close(fd);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  platform::File file;
  FileKind kind = FileKind::kMissing;
  std::uint64_t size = 0;
  EXPECT_EQ(file.OpenToInspect("pipe.xls", kind, size), kAccessDenied);
  EXPECT_EQ(kind, FileKind::kFifo);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(released);
  // Let the writer go.
  int reader = ::open("pipe.xls", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  writer.join();
  if (reader >= 0) ::close(reader);
}

TEST_P(OpenToInspect, FollowsASymbolicLinkToWhatItNames) {
  WriteBytes("data.xls", "abc");
  std::filesystem::create_symlink("data.xls", "link.xls");
  std::filesystem::create_symlink("nothing", "dangling.xls");
  platform::File file;
  FileKind kind = FileKind::kMissing;
  std::uint64_t size = 0;
  EXPECT_EQ(file.OpenToInspect("link.xls", kind, size), 0);
  EXPECT_EQ(kind, FileKind::kRegular);
  EXPECT_EQ(ReadAll(file), "abc");
  platform::File none;
  EXPECT_EQ(none.OpenToInspect("dangling.xls", kind, size), kFileNotFound);
  EXPECT_EQ(kind, FileKind::kMissing);
}

INSTANTIATE_TEST_SUITE_P(ByDescriptorAndAfterALook, OpenToInspect, ::testing::Bool());
#else
INSTANTIATE_TEST_SUITE_P(OnWindows, OpenToInspect, ::testing::Values(false));
#endif
