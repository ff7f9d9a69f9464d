// Windows side of what an open file is: its volume and file index, and
// whether it still has a name.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/file.h"

namespace platform {

bool File::IsSameFileAs(const File& other) const {
  BY_HANDLE_FILE_INFORMATION mine;
  BY_HANDLE_FILE_INFORMATION theirs;
  if (!IsOpen() || !other.IsOpen()) return false;
  if (!::GetFileInformationByHandle(reinterpret_cast<HANDLE>(handle_), &mine)) return false;
  if (!::GetFileInformationByHandle(reinterpret_cast<HANDLE>(other.handle_), &theirs)) {
    return false;
  }
  return mine.dwVolumeSerialNumber == theirs.dwVolumeSerialNumber &&
         mine.nFileIndexHigh == theirs.nFileIndexHigh && mine.nFileIndexLow == theirs.nFileIndexLow;
}

// Every file is opened without sharing (FILE_SHARE_DELETE not given), so no
// other program can remove it while it is open.
bool File::HasName() const { return true; }

bool IsListedAsSpelled(const std::string&) { return true; }

}  // namespace platform
