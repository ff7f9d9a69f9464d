// POSIX side of the platform layer.
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "textio/file.h"
#include "textio/io_error.h"

// Start of the program's image, provided by the GNU linker.
extern "C" char __executable_start;

namespace platform {
namespace {

// Indexed by descriptor number. PrepareProcess sets an entry and the standard stream functions
// test it, because a slot with /dev/null parked on it no longer looks closed.
bool standardStreamClosed[3] = {false, false, false};

// Maps errno onto the error numbers of the failure report. `creating` tells
// that a file was being created: then a missing name part is a missing folder.
int MapErrno(int code, bool creating) {
  switch (code) {
    case ENOENT: return creating ? kInvalidFilename : kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return kInvalidFilename;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST:
    case EROFS: return kAccessDenied;
    case EBADF: return kInvalidFileHandle;
    default: return code;
  }
}

// c_str() ends at the first NUL, so a name such as "a\0b" would reach the system as "a" and denote
// another file.
bool HoldsNulByte(const std::string& name) {
  return name.find('\0') != std::string::npos;
}

// A read of fewer than `size` bytes is a success. On an error `got` stays 0, so the return value
// tells a failure from the end of the file.
int ReadDescriptor(int fd, char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  for (;;) {
    ssize_t n = ::read(fd, buffer, size);
    if (n >= 0) {
      got = static_cast<std::size_t>(n);
      return 0;
    }
    if (errno != EINTR) return MapErrno(errno, false);
  }
}

// The system may take only part of the bytes, so the loop goes on with the rest. A result of 0
// counts as a failure, or the loop could spin forever.
int WriteDescriptor(int fd, const char* buffer, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, buffer, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return kDiskFull;
    buffer += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

File::~File() {
  if (IsOpen()) ::close(static_cast<int>(handle_));
}

int File::OpenForReading(const std::string& name) {
  if (HoldsNulByte(name)) return kInvalidFilename;
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return MapErrno(errno, false);
  struct stat info;
  // Opening a directory read-only succeeds on POSIX, so it is refused here. Asking the descriptor,
  // not the name, checks the very file that was opened.
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return kAccessDenied;
  }
  handle_ = fd;
  return 0;
}

int File::CreateNew(const std::string& name) {
  if (HoldsNulByte(name)) return kInvalidFilename;
  // O_CREAT with O_EXCL makes the test for a taken name and the creation one step. A symbolic link
  // also gives EEXIST, even when dangling.
  int fd = ::open(name.c_str(),
                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                  0666);
  if (fd < 0) return MapErrno(errno, true);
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
  // Cleared before the close, so that the destructor cannot close the same number again after it
  // has gone to another file.
  handle_ = kNoHandle;
  // A close interrupted by a signal has still released the descriptor.
  if (::close(fd) != 0 && errno != EINTR) return MapErrno(errno, false);
  return 0;
}

bool FileExists(const std::string& name) {
  if (HoldsNulByte(name)) return false;
  struct stat info;
  return ::stat(name.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

void PrepareProcess() {
  // With these signals ignored, the write itself fails, and WriteDescriptor turns that into
  // kDiskFull.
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

int WriteStandardOutput(const char* buffer, std::size_t size) {
  // Without this test the bytes would vanish into /dev/null and count as written.
  if (standardStreamClosed[1]) return kDiskFull;
  return WriteDescriptor(1, buffer, size);
}

std::uintptr_t CodeOffset(const void* address) {
  return reinterpret_cast<std::uintptr_t>(address) -
         reinterpret_cast<std::uintptr_t>(&__executable_start);
}

}  // namespace platform
