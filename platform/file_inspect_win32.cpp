// Windows side of opening a file to inspect it: a name in the device
// namespace is never opened, the open shares the file with every other
// program, and what opened is checked to be a disk file.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/error_numbers.h"
#include "platform/file.h"
#include "platform/file_hooks.h"
#include "platform/wide_names_win32.h"

namespace platform {
namespace {

// The kind of what a failed open of `path` met with the system's `code`.
FileKind KindOfFailedOpen(const std::wstring& path, DWORD code) {
  if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return FileKind::kMissing;
  // A folder cannot be opened as a file; its attributes tell it apart.
  DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return FileKind::kDirectory;
  }
  return attributes != INVALID_FILE_ATTRIBUTES ? FileKind::kRegular : FileKind::kUnknown;
}

// The kind of an open handle of a type other than a disk file.
FileKind KindOfType(DWORD type) {
  if (type == FILE_TYPE_PIPE) return FileKind::kFifo;
  if (type == FILE_TYPE_CHAR) return FileKind::kDevice;
  return FileKind::kUnknown;
}

}  // namespace

int File::OpenToInspect(const std::string& name, FileKind& kind, std::uint64_t& size) {
  kind = FileKind::kUnknown;
  size = 0;
  std::wstring path;
  bool device = false;
  if (int number = win32::SystemPath(name, path, device); number != 0) return number;
  if (device) {
    kind = FileKind::kDevice;  // NUL, CON, \\.\pipe\x: opening them can have effects
    return kAccessDenied;
  }
  HANDLE handle = ::CreateFileW(
      path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD code = ::GetLastError();
    kind = KindOfFailedOpen(path, code);
    return ErrorNumberOfSystemCode(code);
  }
  DWORD type = ::GetFileType(handle);
  if (type != FILE_TYPE_DISK) {
    ::CloseHandle(handle);
    kind = KindOfType(type);
    return kAccessDenied;
  }
  kind = FileKind::kRegular;
  LARGE_INTEGER bytes;
  if (!::GetFileSizeEx(handle, &bytes)) {
    DWORD code = ::GetLastError();
    ::CloseHandle(handle);
    return ErrorNumberOfSystemCode(code);
  }
  size = static_cast<std::uint64_t>(bytes.QuadPart);
  handle_ = reinterpret_cast<std::intptr_t>(handle);
  InspectedStep(name);
  return 0;
}

}  // namespace platform
