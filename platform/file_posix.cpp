// POSIX side of the file of the operating system.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/error_numbers.h"
#include "platform/file.h"
#include "platform/file_hooks.h"
#include "platform/io_posix.h"
#include "platform/name_parts.h"

namespace platform {
namespace {

using posix::MapCreateErrno;
using posix::MapErrno;

bool HoldsNulByte(const std::string& name) { return name.find('\0') != std::string::npos; }

// Locks an open file against writers (`exclusive`: against everyone).
// Returns false only when someone holds a lock that excludes ours; a file
// system without locks lets the file go unlocked.
bool Lock(int fd, bool exclusive) {
  if (CurrentFileHooks().withoutLocks) return true;
  while (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
    if (errno != EINTR) return errno != EWOULDBLOCK;
  }
  return true;
}

// Locks a file just created against everyone. Returns 0, or the error
// number of a lock that failed for any reason but a file system without
// locks (where flock is not supported, or has no lock service behind it).
int LockCreated(int fd) {
  if (CurrentFileHooks().withoutLocks) return 0;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EOPNOTSUPP || errno == ENOSYS || errno == ENOLCK) return 0;
    return MapErrno(errno);
  }
  return 0;
}

// The open of a creation: fails with the errno the hooks give, if any. The
// file is opened for appending: the writes come in order anyway, and after
// another program shortened the file they go on at its new end, so that it
// ends shorter than the bytes written, which the writer tells at the close.
// At their own offsets they would grow it back to its full size with zeros
// where the lost bytes were.
int OpenToCreate(const char* path, int flags) {
  if (int code = CurrentFileHooks().createErrno; code != 0) {
    errno = code;
    return -1;
  }
  return ::open(path, flags, 0666);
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
#if !defined(O_TMPFILE)
  (void)name;
  (void)created;
  return kCreateDirectly;  // a system without unnamed files
#else
  if (CurrentFileHooks().withoutUnnamedFiles) return kCreateDirectly;
  int fd = OpenToCreate(FolderPartOf(name).c_str(), O_TMPFILE | O_WRONLY | O_APPEND | O_CLOEXEC);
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
#endif
}

// Creates `name` with O_EXCL, then locks it: a reader may open the file in
// between, before its first byte is written.
int CreateThenLock(const std::string& name, int& created) {
  int fd = OpenToCreate(name.c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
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

int File::Read(char* buffer, std::size_t size, std::size_t& got) {
  return posix::ReadDescriptor(static_cast<int>(handle_), buffer, size, got);
}

int File::Write(const char* buffer, std::size_t size) {
  return posix::WriteDescriptor(static_cast<int>(handle_), buffer, size);
}

int File::Close() {
  int fd = static_cast<int>(handle_);
  handle_ = kNoHandle;
  // A close interrupted by a signal has still released the descriptor.
  if (::close(fd) != 0 && errno != EINTR) return MapErrno(errno);
  return 0;
}

std::string FolderOfName(const std::string& name) {
  if (!name.empty() && name[0] == '/') return "";
  std::string folder(256, '\0');
  while (::getcwd(folder.data(), folder.size()) == nullptr) {
    if (errno != ERANGE) return "";  // removed, say
    folder.resize(2 * folder.size());
  }
  folder.resize(folder.find('\0'));
  return folder;
}

std::string LongFullPathOf(const std::string&, std::size_t& length) {
  length = 0;  // a path is taken whole at any length the system allows
  return "";
}

bool FileExists(const std::string& name) {
  if (HoldsNulByte(name)) return false;
  struct stat info;
  return ::stat(name.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace platform
