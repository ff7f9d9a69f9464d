// POSIX side of the platform layer.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "textio/io_error.h"
#include "textio/platform.h"

// Start of the program's image, provided by the GNU linker.
extern "C" char __executable_start;

namespace platform {
namespace {

bool standardStreamClosed[3] = {false, false, false};

// An errno value that has no Windows system code of the same meaning.
constexpr std::uint32_t kNoWindowsCode = 0;
// Such an errno becomes this number plus the errno, which no row of the
// message table has.
constexpr int kUnmappedErrnoBase = 20000;

// The Windows system code of the same meaning as an errno value, so that a
// failure reads as the Windows build reports it.
std::uint32_t WindowsCodeOf(int code) {
  switch (code) {
    case ENOENT: return 2;  // ERROR_FILE_NOT_FOUND
    case ENOTDIR:
    case ENAMETOOLONG: return 3;  // ERROR_PATH_NOT_FOUND
    case EMFILE:
    case ENFILE: return 4;  // ERROR_TOO_MANY_OPEN_FILES
    case EACCES:
    case EPERM:
    case EISDIR: return 5;  // ERROR_ACCESS_DENIED
    case EBADF: return 6;   // ERROR_INVALID_HANDLE
    case ENOMEM: return 8;  // ERROR_NOT_ENOUGH_MEMORY
    case EROFS: return 19;  // ERROR_WRITE_PROTECT
    case EIO: return 30;    // ERROR_READ_FAULT
    case ETXTBSY:
    case EWOULDBLOCK: return 32;  // ERROR_SHARING_VIOLATION
    case ENXIO:
    case ENODEV: return 55;  // ERROR_DEV_NOT_EXIST
    case EEXIST: return 80;  // ERROR_FILE_EXISTS
    case EINVAL: return 87;  // ERROR_INVALID_PARAMETER
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 112;  // ERROR_DISK_FULL
    case EBUSY: return 170;  // ERROR_BUSY
    case ELOOP: return 1921;  // ERROR_CANT_RESOLVE_FILENAME
    default: return kNoWindowsCode;
  }
}

// The error number of a failed operation from its errno.
int MapErrno(int code) {
  std::uint32_t windowsCode = WindowsCodeOf(code);
  if (windowsCode == kNoWindowsCode) return kUnmappedErrnoBase + code;
  return ErrorNumberOfSystemCode(windowsCode);
}

// As MapErrno, for a file being created: a missing part of the name is a
// missing folder, and a name already taken is refused like a folder of that
// name, as on Windows.
int MapCreateErrno(int code) {
  if (code == ENOENT) return ErrorNumberOfSystemCode(3);  // ERROR_PATH_NOT_FOUND
  if (code == EEXIST) return kAccessDenied;
  return MapErrno(code);
}

bool HoldsNulByte(const std::string& name) {
  return name.find('\0') != std::string::npos;
}

// Waits until `fd` is ready for `events`: a stream that was handed over
// non-blocking has nothing yet, which is no failure.
void AwaitReady(int fd, short events) {
  struct pollfd ready {fd, events, 0};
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

// Locks an open file against writers (`exclusive`: against everyone).
// Returns false only when someone holds a lock that excludes ours; a file
// system without locks lets the file go unlocked.
bool Lock(int fd, bool exclusive) {
  while (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
    if (errno != EINTR) return errno != EWOULDBLOCK;
  }
  return true;
}

#if defined(__linux__)
// A pipe of the program's own, into which tee(2) copies the next byte of a
// standard input pipe without taking it from there.
int peekPipe[2] = {-1, -1};

// Looks at the next byte of the pipe on standard input.
int PeekPipe(bool wait, char& next, Peek& seen) {
  if (peekPipe[0] < 0 && ::pipe2(peekPipe, O_CLOEXEC | O_NONBLOCK) != 0) return 0;
  for (;;) {
    if (wait) AwaitReady(0, POLLIN);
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
    if (n < 0 && errno == EAGAIN && wait) continue;
    return 0;  // nothing there yet, or no tee here: kNothing
  }
}
#endif

}  // namespace

File::~File() {
  if (IsOpen()) ::close(static_cast<int>(handle_));
}

int File::OpenForReading(const std::string& name) {
  if (HoldsNulByte(name)) return kInvalidFilename;
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return MapErrno(errno);
  struct stat info;
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode) || !Lock(fd, false)) {
    ::close(fd);
    return kAccessDenied;
  }
  handle_ = fd;
  return 0;
}

int File::CreateNew(const std::string& name) {
  if (HoldsNulByte(name)) return kInvalidFilename;
  int fd = ::open(name.c_str(),
                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                  0666);
  if (fd < 0) return MapCreateErrno(errno);
  // The file is new and ours; a reader that got in between keeps its share.
  Lock(fd, true);
  handle_ = fd;
  return 0;
}

int File::Read(char* buffer, std::size_t size, std::size_t& got) {
  return ReadDescriptor(static_cast<int>(handle_), buffer, size, got);
}

int File::Write(const char* buffer, std::size_t size) {
  return WriteDescriptor(static_cast<int>(handle_), buffer, size);
}

int File::Close() {
  int fd = static_cast<int>(handle_);
  handle_ = kNoHandle;
  // A close interrupted by a signal has still released the descriptor.
  if (::close(fd) != 0 && errno != EINTR) return MapErrno(errno);
  return 0;
}

bool FileExists(const std::string& name) {
  if (HoldsNulByte(name)) return false;
  struct stat info;
  return ::stat(name.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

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
  return ReadDescriptor(0, buffer, size, got);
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
  return WriteDescriptor(1, buffer, size);
}

std::uintptr_t CodeOffset(const void* address) {
  return reinterpret_cast<std::uintptr_t>(address) -
         reinterpret_cast<std::uintptr_t>(&__executable_start);
}

}  // namespace platform
