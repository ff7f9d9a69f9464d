// POSIX side of the kinds and names of the working folder.
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/folder.h"

namespace platform {

FileKind KindOf(const std::string& name) {
  struct stat status;
  if (::stat(name.c_str(), &status) != 0) {
    // ENOTDIR means a part before the last is no folder, as in "file/x", so nothing can have the
    // name; a dangling link gives ENOENT and counts as missing too.
    return errno == ENOENT || errno == ENOTDIR ? FileKind::kMissing : FileKind::kUnknown;
  }
  if (S_ISREG(status.st_mode)) return FileKind::kRegular;
  if (S_ISDIR(status.st_mode)) return FileKind::kDirectory;
  if (S_ISFIFO(status.st_mode)) return FileKind::kFifo;
  if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return FileKind::kDevice;
  if (S_ISSOCK(status.st_mode)) return FileKind::kSocket;
  return FileKind::kUnknown;
}

std::vector<std::string> WorkingFolderNames() {
  std::vector<std::string> names;
  DIR* folder = ::opendir(".");
  if (folder == nullptr) return names;
  while (const dirent* entry = ::readdir(folder)) {
    // Copied at once, because the next readdir may overwrite the entry's storage.
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(folder);
  // The names stand in the order the system listed them, unsorted.
  return names;
}

}  // namespace platform
