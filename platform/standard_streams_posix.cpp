// POSIX side of the standard streams.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/error_numbers.h"
#include "platform/io_posix.h"
#include "platform/standard_streams.h"

namespace platform {
namespace {

using posix::AwaitReady;
using posix::MapErrno;

bool standardStreamClosed[3] = {false, false, false};

#if defined(__linux__)
// A pipe of the program's own, into which tee(2) copies the next bytes of a
// standard input pipe without taking them from there. It is empty between
// looks.
int peekPipe[2] = {-1, -1};

// Reads back all `copied` bytes that tee put into the own pipe. Should that
// fail, the own pipe is dropped (the next look makes a new one), so that no
// stale byte stays in it.
std::size_t ReadBackCopied(char* buffer, std::size_t copied) {
  std::size_t got = 0;
  while (got < copied) {
    ssize_t n = ::read(peekPipe[0], buffer + got, copied - got);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  if (got < copied) {
    ::close(peekPipe[0]);
    ::close(peekPipe[1]);
    peekPipe[0] = peekPipe[1] = -1;
    return 0;
  }
  return got;
}

// Looks at the next bytes of the pipe on standard input, as many as tee
// copies at once (at most `size` and what the own pipe holds). tee comes
// first and poll only when it finds nothing yet: a FIFO that never had a
// writer is at its end for read and tee, while poll would wait on it for
// ever.
int PeekPipe(bool wait, char* buffer, std::size_t size, std::size_t& got, Peek& seen) {
  if (peekPipe[0] < 0 && ::pipe2(peekPipe, O_CLOEXEC | O_NONBLOCK) != 0) return 0;
  for (;;) {
    ssize_t n = ::tee(0, peekPipe[1], size, SPLICE_F_NONBLOCK);
    if (n > 0) {
      got = ReadBackCopied(buffer, static_cast<std::size_t>(n));
      if (got > 0) seen = Peek::kByte;
      return 0;
    }
    if (n == 0) {
      seen = Peek::kEnd;
      return 0;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN && wait) {
      AwaitReady(0, POLLIN);
      continue;
    }
    return 0;  // nothing there yet, or no tee here: kNothing
  }
}
#endif

}  // namespace

void PrepareProcess() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  for (int fd = 0; fd < 3; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    standardStreamClosed[fd] = true;
    // Park /dev/null on the slot so that no file opened later becomes this
    // standard stream.
    int parked = ::open("/dev/null", O_RDWR);
    if (parked >= 0 && parked != fd) {
      ::dup2(parked, fd);
      ::close(parked);
    }
  }
}

int ReadStandardInput(char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  if (standardStreamClosed[0]) return kInvalidFileHandle;
  return posix::ReadDescriptor(0, buffer, size, got);
}

int PeekStandardInput(bool wait, char* buffer, std::size_t size, std::size_t& got, Peek& seen) {
  got = 0;
  seen = Peek::kNothing;
  if (standardStreamClosed[0]) return kInvalidFileHandle;
  struct stat info;
  if (::fstat(0, &info) != 0) return MapErrno(errno);
  if (S_ISREG(info.st_mode)) {
    off_t at = ::lseek(0, 0, SEEK_CUR);
    if (at < 0) return 0;
    ssize_t n = ::pread(0, buffer, size, at);
    if (n < 0) return MapErrno(errno);
    got = static_cast<std::size_t>(n);
    seen = n > 0 ? Peek::kByte : Peek::kEnd;
    return 0;
  }
#if defined(__linux__)
  if (S_ISFIFO(info.st_mode)) return PeekPipe(wait, buffer, size, got, seen);
#endif
  if (S_ISSOCK(info.st_mode)) {
    for (;;) {
      ssize_t n = ::recv(0, buffer, size, MSG_PEEK | (wait ? 0 : MSG_DONTWAIT));
      if (n >= 0) {
        got = static_cast<std::size_t>(n);
        seen = n > 0 ? Peek::kByte : Peek::kEnd;
        return 0;
      }
      if (errno == EINTR) continue;
      if (errno == EAGAIN && wait) {
        AwaitReady(0, POLLIN);
        continue;
      }
      return 0;
    }
  }
  return 0;  // a terminal or a device: kNothing
}

int WriteStandardOutput(const char* buffer, std::size_t size) {
  if (standardStreamClosed[1]) return kDiskFull;
  return posix::WriteDescriptor(1, buffer, size);
}

int WriteStandardError(const char* buffer, std::size_t size) {
  if (standardStreamClosed[2]) return kDiskFull;
  return posix::WriteDescriptor(2, buffer, size);
}

bool IsAloneOnItsConsole() { return false; }

bool StandardOutputShowsUtf8() {
  if (::isatty(STDOUT_FILENO) != 1) return false;
  const char* locale = nullptr;
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    locale = std::getenv(name);
    if (locale != nullptr && *locale != '\0') break;
  }
  if (locale == nullptr) return false;
  std::string lower;
  for (const char* at = locale; *at != '\0'; ++at) {
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(*at)));
  }
  return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}  // a terminal outlives its programs

std::uint32_t ConsoleOutputCodePage() { return 0; }

}  // namespace platform
