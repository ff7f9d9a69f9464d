// POSIX side of what the place of a new output shows.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/io_posix.h"
#include "platform/name_parts.h"
#include "platform/output_place.h"

namespace platform {
namespace {

// Closes a descriptor when it goes away.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

bool OnReadOnlyMount(const std::string& folder) {
  struct statvfs mount;
  return ::statvfs(folder.c_str(), &mount) == 0 && (mount.f_flag & ST_RDONLY) != 0;
}

// Opens the regular file `name` for reading without opening anything else
// under that name: a FIFO or a device is never opened, since that can
// release a waiting writer or have effects of its own.
int OpenRegularForReading(const std::string& name) {
#if defined(O_PATH)
  Descriptor path;
  path.fd = ::open(name.c_str(), O_PATH | O_CLOEXEC);
  struct stat seen;
  if (path.fd < 0 || ::fstat(path.fd, &seen) != 0 || !S_ISREG(seen.st_mode)) return -1;
  char through[40];
  std::snprintf(through, sizeof through, "/proc/self/fd/%d", path.fd);
  int fd = ::open(through, O_RDONLY | O_CLOEXEC | O_NOCTTY);
#else
  struct stat seen;
  if (::stat(name.c_str(), &seen) != 0 || !S_ISREG(seen.st_mode)) return -1;
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
#endif
  struct stat opened;
  if (fd >= 0 &&
      (::fstat(fd, &opened) != 0 || opened.st_dev != seen.st_dev || opened.st_ino != seen.st_ino)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

int CreationRefusalOf(const std::string& name, bool& readOnlyMount) {
  readOnlyMount = false;
  const std::string folder = FolderPartOf(name);
  struct stat info;
  if (::stat(folder.c_str(), &info) != 0) return posix::MapCreateErrno(errno);
  if (!S_ISDIR(info.st_mode)) return posix::MapCreateErrno(ENOTDIR);
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return 0;
  int code = errno;
  readOnlyMount = code == EROFS || OnReadOnlyMount(folder);
  return posix::MapCreateErrno(code);
}

std::optional<std::uint64_t> FreeBytesIn(const std::string& folder) {
  struct statvfs space;
  if (::statvfs(folder.c_str(), &space) != 0) return std::nullopt;
  return std::uint64_t{space.f_bavail} * std::uint64_t{space.f_frsize};
}

bool IsDanglingLink(const std::string& name) {
  struct stat link;
  struct stat target;
  return ::lstat(name.c_str(), &link) == 0 && S_ISLNK(link.st_mode) &&
         ::stat(name.c_str(), &target) != 0 && errno == ENOENT;
}

ExistingFileLook LookAtExistingFile(const std::string& name) {
  ExistingFileLook look;
  Descriptor file;
  file.fd = OpenRegularForReading(name);
  if (file.fd < 0) return look;
  struct stat info;
  if (::fstat(file.fd, &info) != 0) return look;
  look.size = static_cast<std::uint64_t>(info.st_size);
  char last = 0;
  if (look.size > 0 && ::pread(file.fd, &last, 1, info.st_size - 1) != 1) return look;
  look.endsInLineEnd = last == '\n';
  look.looked = true;
  return look;
}

}  // namespace platform
