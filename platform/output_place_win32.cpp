// Windows side of what the place of a new output shows. Nothing here is a
// probe: Windows tells the rights of a folder only to a creation, so only
// the volume's read-only flag is asked.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/error_numbers.h"
#include "platform/name_parts.h"
#include "platform/output_place.h"
#include "platform/wide_names_win32.h"
#include "platform/windows_names.h"

namespace platform {
namespace {

// Closes a handle when it goes away.
struct Handle {
  HANDLE handle = INVALID_HANDLE_VALUE;
  ~Handle() {
    if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  }
};

// True when the volume that holds `folder` (its long form) is read-only,
// by the flags of the file system of the folder's own handle
// (GetVolumeInformationByHandleW), which reads no volume label.
bool OnReadOnlyVolume(const std::wstring& folder) {
  Handle opened;
  opened.handle = ::CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (opened.handle == INVALID_HANDLE_VALUE) return false;
  DWORD flags = 0;
  if (!::GetVolumeInformationByHandleW(opened.handle, nullptr, 0, nullptr, nullptr, &flags, nullptr,
                                       0)) {
    return false;
  }
  return (flags & FILE_READ_ONLY_VOLUME) != 0;
}

}  // namespace

int CreationRefusalOf(const std::string& name, bool& readOnlyMount) {
  readOnlyMount = false;
  std::wstring path;
  bool device = false;
  if (int number = win32::SystemPath(name, path, device); number != 0) return number;
  if (device) return 0;
  // The lookup resolves the name as a creation does: a missing drive or
  // folder fails there with the code the creation would meet.
  if (::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return 0;
  DWORD code = ::GetLastError();
  const std::string folder = FolderPartOf(name);
  std::wstring folderPath;
  if (code != ERROR_FILE_NOT_FOUND) return ErrorNumberOfSystemCode(code);
  if (win32::SystemPath(folder, folderPath, device) != 0 || device) return 0;
  // A creation in a folder that is not there fails with ERROR_PATH_NOT_FOUND,
  // whatever the lookup of the name itself gave.
  DWORD attributes = ::GetFileAttributesW(folderPath.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD folderCode = ::GetLastError();
    bool missing = folderCode == ERROR_FILE_NOT_FOUND || folderCode == ERROR_PATH_NOT_FOUND;
    return ErrorNumberOfSystemCode(missing ? ERROR_PATH_NOT_FOUND : code);
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return ErrorNumberOfSystemCode(ERROR_PATH_NOT_FOUND);
  }
  if (OnReadOnlyVolume(folderPath)) {
    readOnlyMount = true;
    return ErrorNumberOfSystemCode(ERROR_WRITE_PROTECT);
  }
  return 0;
}

std::optional<std::uint64_t> FreeBytesIn(const std::string& folder) {
  win32::WideName wide;
  if (!win32::ToWide(folder, wide)) return std::nullopt;
  std::wstring full = win32::FullPath(wide.text);
  if (full.empty()) return std::nullopt;
  if (full.back() != L'\\') full += L'\\';
  ULARGE_INTEGER available;
  if (!::GetDiskFreeSpaceExW(full.c_str(), &available, nullptr, nullptr)) return std::nullopt;
  return std::uint64_t{available.QuadPart};
}

bool IsDanglingLink(const std::string&) { return false; }

ExistingFileLook LookAtExistingFile(const std::string& name) {
  ExistingFileLook look;
  std::wstring path;
  bool device = false;
  if (win32::SystemPath(name, path, device) != 0 || device) return look;
  Handle file;
  file.handle = ::CreateFileW(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file.handle == INVALID_HANDLE_VALUE) return look;
  LARGE_INTEGER size;
  if (::GetFileType(file.handle) != FILE_TYPE_DISK || !::GetFileSizeEx(file.handle, &size)) {
    return look;
  }
  look.size = static_cast<std::uint64_t>(size.QuadPart);
  char last = 0;
  if (look.size > 0) {
    LARGE_INTEGER at;
    at.QuadPart = size.QuadPart - 1;
    DWORD got = 0;
    if (!::SetFilePointerEx(file.handle, at, nullptr, FILE_BEGIN) ||
        !::ReadFile(file.handle, &last, 1, &got, nullptr) || got != 1) {
      return look;
    }
  }
  look.endsInLineEnd = last == '\n';
  look.looked = true;
  return look;
}

}  // namespace platform
