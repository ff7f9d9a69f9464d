#include "platform/io_posix.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/error_numbers.h"

namespace platform::posix {
namespace {

// An errno value that has no Windows system code of the same meaning.
constexpr std::uint32_t kNoWindowsCode = 0;
// Such an errno becomes this number plus the errno, which no row of the
// message table has.
constexpr int kUnmappedErrnoBase = 20000;

// Errno values and the Windows system codes of the same meaning, so that a
// failure reads as the Windows build reports it.
struct WindowsCode {
  int errnoValue;
  std::uint32_t code;
};
constexpr WindowsCode kWindowsCodes[] = {
    {ENOENT, 2},   {ENOTDIR, 3},      {ENAMETOOLONG, 3},  // file, path not found
    {EMFILE, 4},   {ENFILE, 4},                           // too many open files
    {EACCES, 5},   {EPERM, 5},        {EISDIR, 5},        // access denied
    {EBADF, 6},    {ENOMEM, 8},       {EROFS, 19},        // handle, memory, write protect
    {EIO, 30},                                            // read fault
    {ETXTBSY, 32}, {EWOULDBLOCK, 32},                     // sharing violation
    {ENXIO, 55},   {ENODEV, 55},                          // device not there
    {EEXIST, 80},  {EINVAL, 87},                          // file exists, invalid parameter
    {ENOSPC, 112}, {EDQUOT, 112},     {EFBIG, 112},       // disk full
    {EBUSY, 170},  {ELOOP, 1921},                         // busy, name cannot be resolved
};

std::uint32_t WindowsCodeOf(int code) {
  for (const WindowsCode& known : kWindowsCodes) {
    if (known.errnoValue == code) return known.code;
  }
  return kNoWindowsCode;
}

}  // namespace

int MapErrno(int code) {
  std::uint32_t windowsCode = WindowsCodeOf(code);
  if (windowsCode == kNoWindowsCode) return kUnmappedErrnoBase + code;
  return ErrorNumberOfSystemCode(windowsCode);
}

int MapCreateErrno(int code) {
  if (code == ENOENT) return ErrorNumberOfSystemCode(3);  // ERROR_PATH_NOT_FOUND
  if (code == EEXIST) return kAccessDenied;
  return MapErrno(code);
}

void AwaitReady(int fd, short events) {
  struct pollfd ready {
    fd, events, 0
  };
  while (::poll(&ready, 1, -1) < 0 && errno == EINTR) {
  }
}

int ReadDescriptor(int fd, char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  for (;;) {
    ssize_t n = ::read(fd, buffer, size);
    if (n >= 0) {
      got = static_cast<std::size_t>(n);
      return 0;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      AwaitReady(fd, POLLIN);
    } else if (errno != EINTR) {
      return MapErrno(errno);
    }
  }
}

int WriteDescriptor(int fd, const char* buffer, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, buffer, size);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      AwaitReady(fd, POLLOUT);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return kDiskFull;
    buffer += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace platform::posix
