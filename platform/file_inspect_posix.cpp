// POSIX side of opening a file to inspect it: the kind is that of what the
// name denotes at the moment of opening, no FIFO or device is opened for
// reading, and no lock is taken.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/error_numbers.h"
#include "platform/file.h"
#include "platform/file_hooks.h"
#include "platform/io_posix.h"

namespace platform {
namespace {

using posix::KindOfFailedLookup;
using posix::KindOfMode;
using posix::MapErrno;

constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY;

// The open by descriptor cannot be made here: look at the name, then open it.
constexpr int kOpenAfterLook = -1;

// Sets `size` to the size of the open file `fd`, and closes `fd` when that
// cannot be told. Returns 0 or an error number.
int FinishOpen(int fd, std::uint64_t& size) {
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    int code = errno;
    ::close(fd);
    return MapErrno(code);
  }
  size = static_cast<std::uint64_t>(info.st_size);
  return 0;
}

// Reopens the file of the O_PATH descriptor `path` for reading through
// /proc/self/fd: the very file the descriptor holds, whatever has the name
// by now. Leaves the access time alone where this user may ask so
// (O_NOATIME). -1 with errno when that fails.
int ReopenForReading(int path) {
  char proc[40];
  std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", path);
#if defined(O_NOATIME)
  int fd = ::open(proc, kReadFlags | O_NOATIME);
  if (fd >= 0 || errno != EPERM) return fd;  // EPERM: not this user's file
#endif
  return ::open(proc, kReadFlags);
}

// Linux: the name's kind from an O_PATH descriptor, which opens nothing for
// reading, and the reading open of that very file. kOpenAfterLook where the
// system has no O_PATH or no /proc.
int OpenByDescriptor(const std::string& name, FileKind& kind, int& opened) {
#if !defined(O_PATH)
  (void)name;
  (void)kind;
  (void)opened;
  return kOpenAfterLook;
#else
  if (CurrentFileHooks().withoutPathDescriptors) return kOpenAfterLook;
  int path = ::open(name.c_str(), O_PATH | O_CLOEXEC);
  if (path < 0) {
    int code = errno;
    if (code == EINVAL) return kOpenAfterLook;  // a kernel before O_PATH
    kind = KindOfFailedLookup(code);
    return MapErrno(code);
  }
  struct stat info;
  if (::fstat(path, &info) != 0) {
    int code = errno;
    ::close(path);
    return code == EBADF ? kOpenAfterLook : MapErrno(code);  // EBADF: fstat refuses O_PATH
  }
  kind = KindOfMode(info.st_mode);
  if (kind != FileKind::kRegular) {
    ::close(path);
    return kAccessDenied;
  }
  int fd = ReopenForReading(path);
  int code = errno;
  ::close(path);
  if (fd < 0) return code == ENOENT ? kOpenAfterLook : MapErrno(code);  // ENOENT: no /proc
  opened = fd;
  return 0;
#endif
}

// Elsewhere: the name is looked at, and opened only when it was a regular
// file, non-blocking so that a FIFO swapped in meanwhile cannot block the
// open; what opened is checked at once, and anything but a regular file is
// closed unread.
int OpenAfterLook(const std::string& name, FileKind& kind, int& opened) {
  struct stat before;
  if (::stat(name.c_str(), &before) != 0) {
    kind = KindOfFailedLookup(errno);
    return MapErrno(errno);
  }
  kind = KindOfMode(before.st_mode);
  if (kind != FileKind::kRegular) return kAccessDenied;
  int fd = ::open(name.c_str(), kReadFlags | O_NONBLOCK);
  if (fd < 0) {
    int code = errno;
    if (code == ENOENT || code == ENOTDIR) kind = FileKind::kMissing;
    return MapErrno(code);
  }
  struct stat after;
  if (::fstat(fd, &after) != 0) {
    int code = errno;
    ::close(fd);
    return MapErrno(code);
  }
  kind = KindOfMode(after.st_mode);
  if (kind != FileKind::kRegular) {
    ::close(fd);
    return kAccessDenied;
  }
  opened = fd;
  return 0;
}

}  // namespace

int File::OpenToInspect(const std::string& name, FileKind& kind, std::uint64_t& size) {
  kind = FileKind::kUnknown;
  size = 0;
  if (name.find('\0') != std::string::npos) return kInvalidFilename;
  int fd = -1;
  int number = OpenByDescriptor(name, kind, fd);
  if (number == kOpenAfterLook) number = OpenAfterLook(name, kind, fd);
  if (number != 0) return number;
  if (number = FinishOpen(fd, size); number != 0) return number;
  handle_ = fd;
  InspectedStep(name);
  return 0;
}

}  // namespace platform
