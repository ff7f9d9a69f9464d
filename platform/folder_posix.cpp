// POSIX side of the kinds and names of the working folder.
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/folder.h"
#include "platform/io_posix.h"

namespace platform {

namespace posix {

// Expects a mode from stat, which has already resolved links; a link's own mode, as lstat gives
// it, would end as kUnknown.
FileKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::kRegular;
  if (S_ISDIR(mode)) return FileKind::kDirectory;
  if (S_ISFIFO(mode)) return FileKind::kFifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::kDevice;
  if (S_ISSOCK(mode)) return FileKind::kSocket;
  return FileKind::kUnknown;
}

// ENOTDIR counts as missing too: with a plain file "a", looking up "a/b" fails that way. Other
// failures, such as EACCES on a folder of the path, prove nothing about the name.
FileKind KindOfFailedLookup(int code) {
  return code == ENOENT || code == ENOTDIR ? FileKind::kMissing : FileKind::kUnknown;
}

}  // namespace posix

FileKind KindOf(const std::string& name) {
  struct stat status;
  if (::stat(name.c_str(), &status) != 0) return posix::KindOfFailedLookup(errno);
  return posix::KindOfMode(status.st_mode);
}

std::vector<std::string> WorkingFolderNames() {
  std::vector<std::string> names;
  DIR* folder = ::opendir(".");
  if (folder == nullptr) return names;
  while (const dirent* entry = ::readdir(folder)) {
    // Copied at once, since the next readdir may overwrite the entry.
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(folder);
  return names;
}

}  // namespace platform
