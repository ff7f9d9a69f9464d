// Windows side of whether another program holds a file against reading: a
// short open that shares reading alone, which fails for sharing while
// another handle may write or does not share reading.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/held_files.h"
#include "platform/wide_names_win32.h"

namespace platform {

bool IsHeldAgainstReading(const std::string& name) {
  std::wstring path;
  bool device = false;
  if (win32::SystemPath(name, path, device) != 0 || device) return false;  // NUL, CON, pipes
  // Reading asks that every other handle shares reading; sharing reading
  // alone conflicts with every other handle that has write access.
  HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_SHARING_VIOLATION;
  ::CloseHandle(handle);
  return false;
}

}  // namespace platform
