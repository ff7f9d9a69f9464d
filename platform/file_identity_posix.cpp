// POSIX side of what an open file is: its device and file number, whether
// it still has a name, its size, and whether its name is listed as spelled.
#include <dirent.h>
#include <sys/stat.h>

#include "platform/file.h"
#include "platform/name_parts.h"

namespace platform {

bool File::IsSameFileAs(const File& other) const {
  struct stat mine;
  struct stat theirs;
  if (!IsOpen() || !other.IsOpen()) return false;
  if (::fstat(static_cast<int>(handle_), &mine) != 0) return false;
  if (::fstat(static_cast<int>(other.handle_), &theirs) != 0) return false;
  return mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
}

bool File::HasName() const {
  struct stat info;
  if (!IsOpen() || ::fstat(static_cast<int>(handle_), &info) != 0) return true;
  return info.st_nlink > 0;
}

std::optional<std::uint64_t> File::Size() const {
  struct stat info;
  if (!IsOpen() || ::fstat(static_cast<int>(handle_), &info) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

bool IsListedAsSpelled(const std::string& name) {
  const std::string entry = FinalPartOf(name);
  DIR* listing = ::opendir(FolderPartOf(name).c_str());
  if (listing == nullptr) return true;
  bool listed = false;
  while (const dirent* next = ::readdir(listing)) {
    if (entry == next->d_name) {
      listed = true;
      break;
    }
  }
  ::closedir(listing);
  return listed;
}

}  // namespace platform
