// POSIX side of what an open file is: its device and file number, and
// whether it still has a name.
#include <sys/stat.h>

#include "platform/file.h"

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

}  // namespace platform
