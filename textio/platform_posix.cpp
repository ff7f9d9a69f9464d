// POSIX side of the platform layer.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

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

bool HoldsNulByte(const std::string& name) { return name.find('\0') != std::string::npos; }

// Waits until `fd` is ready for `events`: a stream that was handed over
// non-blocking has nothing yet, which is no failure.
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

// Locks an open file against writers (`exclusive`: against everyone).
// Returns false only when someone holds a lock that excludes ours; a file
// system without locks lets the file go unlocked.
bool Lock(int fd, bool exclusive) {
  while (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
    if (errno != EINTR) return errno != EWOULDBLOCK;
  }
  return true;
}

// Locks a file just created against everyone. Returns 0, or the error
// number of a lock that failed for any reason but a file system without
// locks (where flock is not supported, or has no lock service behind it).
int LockCreated(int fd) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EOPNOTSUPP || errno == ENOSYS || errno == ENOLCK) return 0;
    return MapErrno(errno);
  }
  return 0;
}

void (*createStepHook)(const char* step, const std::string& name) = nullptr;

void CreateStep(const char* step, const std::string& name) {
  if (createStepHook != nullptr) createStepHook(step, name);
}

// The folder a name lies in: everything before its last '/', else ".".
std::string FolderOf(const std::string& name) {
  std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

// CreateLockedThenNamed cannot be done here: create the name directly.
constexpr int kCreateDirectly = -1;

// Creates `name` so that the name appears only once the file is locked: an
// unnamed file in the name's folder (O_TMPFILE), locked, then linked to the
// name. Linking never replaces nor follows what has the name (EEXIST).
// Returns kCreateDirectly where the file system has no unnamed files, or the
// link cannot be made for another reason than a taken name: the direct way
// is as exclusive and reports that reason itself.
int CreateLockedThenNamed(const std::string& name, int& created) {
  int fd = ::open(FolderOf(name).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) {
    // EISDIR: a kernel without O_TMPFILE; the others: a file system without it.
    if (errno == EISDIR || errno == EOPNOTSUPP || errno == EINVAL || errno == ENOSYS) {
      return kCreateDirectly;
    }
    return MapCreateErrno(errno);
  }
  CreateStep("unnamed", name);
  if (int number = LockCreated(fd); number != 0) {
    ::close(fd);  // the unnamed file goes with it
    return number;
  }
  CreateStep("locked", name);
  char path[40];
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  if (::linkat(AT_FDCWD, path, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
    int code = errno;
    ::close(fd);
    return code == EEXIST ? kAccessDenied : kCreateDirectly;
  }
  CreateStep("named", name);
  created = fd;
  return 0;
}

// Creates `name` with O_EXCL, then locks it: a reader may open the file in
// between, before its first byte is written.
int CreateThenLock(const std::string& name, int& created) {
  int fd =
      ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return MapCreateErrno(errno);
  CreateStep("named", name);
  if (int number = LockCreated(fd); number != 0) {
    ::close(fd);  // the empty file keeps its name: removing it could remove another's
    return number;
  }
  CreateStep("locked", name);
  created = fd;
  return 0;
}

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
  int fd = -1;
  int number = CreateLockedThenNamed(name, fd);
  if (number == kCreateDirectly) number = CreateThenLock(name, fd);
  if (number != 0) return number;
  handle_ = fd;
  return 0;
}

void SetCreateStepHook(void (*hook)(const char* step, const std::string& name)) {
  createStepHook = hook;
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
