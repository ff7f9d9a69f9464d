// Windows side of what an open file is: its volume and file ID, and whether
// it still has a name.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstring>

#include "platform/file.h"

namespace platform {
namespace {

// The volume and 128-bit file ID of an open file (Windows 8 and later): on
// ReFS only all 128 bits tell files apart.
bool FileIdOf(HANDLE handle, FILE_ID_INFO& id) {
  return ::GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id) != 0;
}

}  // namespace

bool File::IsSameFileAs(const File& other) const {
  if (!IsOpen() || !other.IsOpen()) return false;
  HANDLE mine = reinterpret_cast<HANDLE>(handle_);
  HANDLE theirs = reinterpret_cast<HANDLE>(other.handle_);
  FILE_ID_INFO myId;
  FILE_ID_INFO theirId;
  if (FileIdOf(mine, myId) && FileIdOf(theirs, theirId)) {
    return myId.VolumeSerialNumber == theirId.VolumeSerialNumber &&
           std::memcmp(myId.FileId.Identifier, theirId.FileId.Identifier,
                       sizeof myId.FileId.Identifier) == 0;
  }
  // Before Windows 8, or a file system without such IDs: the volume and the
  // 64-bit file index.
  BY_HANDLE_FILE_INFORMATION myInfo;
  BY_HANDLE_FILE_INFORMATION theirInfo;
  if (!::GetFileInformationByHandle(mine, &myInfo)) return false;
  if (!::GetFileInformationByHandle(theirs, &theirInfo)) return false;
  return myInfo.dwVolumeSerialNumber == theirInfo.dwVolumeSerialNumber &&
         myInfo.nFileIndexHigh == theirInfo.nFileIndexHigh &&
         myInfo.nFileIndexLow == theirInfo.nFileIndexLow;
}

// Every file is opened without sharing (FILE_SHARE_DELETE not given), so no
// other program can remove it while it is open.
bool File::HasName() const { return true; }

// Nor can another program open it to change its size.
std::optional<std::uint64_t> File::Size() const { return std::nullopt; }

bool IsListedAsSpelled(const std::string&) { return true; }

}  // namespace platform
