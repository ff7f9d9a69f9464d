// Windows side of the kinds and names of the working folder. Names are taken
// as the file functions take them (wide_names_win32.h): UTF-8 or the ANSI
// code page per name, the wide functions on the long form of the full path.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/folder.h"
#include "platform/wide_names_win32.h"
#include "platform/windows_names.h"

namespace platform {

FileKind KindOf(const std::string& name) {
  win32::WideName wide;
  std::wstring path;
  bool device = false;
  if (!win32::ToWide(name, wide)) return FileKind::kUnknown;
  // A name that creating refuses (a stream "out.txt:x", a '?') is one the
  // system refuses to look up, whatever the long form would find.
  if (names::HasForbiddenCharacter(wide.text)) return FileKind::kUnknown;
  if (win32::SystemPath(name, path, device) != 0) return FileKind::kUnknown;
  if (device) return FileKind::kDevice;
  DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD code = ::GetLastError();
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? FileKind::kMissing
                                                                        : FileKind::kUnknown;
  }
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::kDirectory : FileKind::kRegular;
}

std::vector<std::string> WorkingFolderNames() {
  std::vector<std::string> names;
  std::wstring pattern = win32::FullPath(L"*");
  if (pattern.empty()) return names;
  pattern = names::LongForm(pattern);
  WIN32_FIND_DATAW found;
  HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(win32::FromWide(name, false));
  } while (::FindNextFileW(search, &found) != 0);
  ::FindClose(search);
  return names;
}

}  // namespace platform
