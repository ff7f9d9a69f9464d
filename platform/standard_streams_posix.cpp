// POSIX side of the standard streams.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/error_numbers.h"
#include "platform/io_posix.h"
#include "platform/standard_streams.h"

namespace platform {
namespace {

using posix::AwaitReady;
using posix::MapErrno;

bool standardStreamClosed[3] = {false, false, false};

#if defined(__linux__)
// A pipe of the program's own, into which tee(2) copies the next byte of a
// standard input pipe without taking it from there.
int peekPipe[2] = {-1, -1};

// Looks at the next byte of the pipe on standard input. tee comes first and
// poll only when it finds nothing yet: a FIFO that never had a writer is at
// its end for read and tee, while poll would wait on it for ever.
int PeekPipe(bool wait, char& next, Peek& seen) {
  if (peekPipe[0] < 0 && ::pipe2(peekPipe, O_CLOEXEC | O_NONBLOCK) != 0) return 0;
  for (;;) {
    ssize_t n = ::tee(0, peekPipe[1], 1, SPLICE_F_NONBLOCK);
    if (n == 1 && ::read(peekPipe[0], &next, 1) == 1) {
      seen = Peek::kByte;
      return 0;
    }
    if (n == 0) {
      seen = Peek::kEnd;
      return 0;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN && wait) {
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

int PeekStandardInput(bool wait, char& next, Peek& seen) {
  seen = Peek::kNothing;
  if (standardStreamClosed[0]) return kInvalidFileHandle;
  struct stat info;
  if (::fstat(0, &info) != 0) return MapErrno(errno);
  if (S_ISREG(info.st_mode)) {
    off_t at = ::lseek(0, 0, SEEK_CUR);
    if (at < 0) return 0;
    ssize_t n = ::pread(0, &next, 1, at);
    if (n < 0) return MapErrno(errno);
    seen = n == 1 ? Peek::kByte : Peek::kEnd;
    return 0;
  }
#if defined(__linux__)
  if (S_ISFIFO(info.st_mode)) return PeekPipe(wait, next, seen);
#endif
  if (S_ISSOCK(info.st_mode)) {
    for (;;) {
      ssize_t n = ::recv(0, &next, 1, MSG_PEEK | (wait ? 0 : MSG_DONTWAIT));
      if (n >= 0) {
        seen = n == 1 ? Peek::kByte : Peek::kEnd;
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

bool IsOnlyProcessOnConsole() { return false; }  // a terminal outlives its programs

}  // namespace platform
