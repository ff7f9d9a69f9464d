// Windows side of the kinds and names of the working folder. The ANSI entry
// points keep file names as bytes, as the files do.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/folder.h"

namespace platform {

FileKind KindOf(const std::string& name) {
  if (name.find('\0') != std::string::npos) return FileKind::kMissing;
  DWORD attributes = ::GetFileAttributesA(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD code = ::GetLastError();
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? FileKind::kMissing
                                                                        : FileKind::kUnknown;
  }
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::kDirectory : FileKind::kRegular;
}

std::vector<std::string> WorkingFolderNames() {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = ::FindFirstFileA("*", &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (::FindNextFileA(search, &found) != 0);
  ::FindClose(search);
  return names;
}

bool IsAloneOnItsConsole() {
  // With room for two, a count of one means no other process (cmd.exe, a
  // shell) shares the console; 0 means there is no console.
  DWORD processes[2];
  if (::GetConsoleProcessList(processes, 2) != 1) return false;
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

}  // namespace platform
