// Windows side of the file of the operating system. The ANSI entry points keep file names as bytes.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/error_numbers.h"
#include "platform/file.h"
#include "platform/file_hooks.h"
#include "platform/io_win32.h"

namespace platform {
namespace {

bool HoldsNulByte(const std::string& name) { return name.find('\0') != std::string::npos; }

// Characters that Windows forbids in a file name, checked here because the
// \\?\ form of a name would let CreateFile take them. A ':' anywhere but after
// a drive letter at the start would name a stream inside another file
// ("data.xls:hidden"), changing that file unseen.
bool HasForbiddenCharacter(const std::string& name) {
  if (name.find_first_of("?*<>|\"") != std::string::npos) return true;
  bool drive = name.size() >= 2 && name[1] == ':' &&
               ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
  return name.find(':', drive ? 2 : 0) != std::string::npos;
}

bool IsSlash(char c) { return c == '\\' || c == '/'; }

// A name in the device namespace, \\.\ in any spelling of its slashes: it
// names a device (\\.\NUL, \\.\COM1, \\.\pipe\...), never a new file.
bool NamesADevice(const std::string& name) {
  return name.size() >= 3 && IsSlash(name[0]) && IsSlash(name[1]) && name[2] == '.' &&
         (name.size() == 3 || IsSlash(name[3]));
}

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

File::~File() {
  if (IsOpen()) ::CloseHandle(AsHandle(handle_));
}

int File::OpenForReading(const std::string& name) {
  if (HoldsNulByte(name)) return kInvalidFilename;
  HANDLE handle = ::CreateFileA(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return ErrorNumberOfSystemCode(::GetLastError());
  handle_ = reinterpret_cast<std::intptr_t>(handle);
  return 0;
}

int File::CreateNew(const std::string& name) {
  if (HoldsNulByte(name)) return kInvalidFilename;
  if (HasForbiddenCharacter(name)) return ErrorNumberOfSystemCode(ERROR_INVALID_NAME);
  // Without sharing, no other program can open the file before it is closed.
  HANDLE handle = ::CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD code = ::GetLastError();
    // CREATE_NEW never replaces: a name already taken is refused like a
    // folder of that name.
    if (code == ERROR_FILE_EXISTS) return kAccessDenied;
    return ErrorNumberOfSystemCode(code);
  }
  // The output is always a new disk file. A name that opened a device (NUL
  // spelled otherwise, the console) is refused before a byte is written, as
  // a name already taken is.
  if (::GetFileType(handle) != FILE_TYPE_DISK) {
    ::CloseHandle(handle);
    return kAccessDenied;
  }
  CreateStep("named", name);
  handle_ = reinterpret_cast<std::intptr_t>(handle);
  return 0;
}

int File::Read(char* buffer, std::size_t size, std::size_t& got) {
  return win32::ReadHandle(AsHandle(handle_), buffer, size, got);
}

int File::Write(const char* buffer, std::size_t size) {
  return win32::WriteHandle(AsHandle(handle_), buffer, size);
}

int File::Close() {
  HANDLE handle = AsHandle(handle_);
  handle_ = kNoHandle;
  if (!::CloseHandle(handle)) return ErrorNumberOfSystemCode(::GetLastError());
  return 0;
}

bool IsRelativeName(const std::string& name) {
  return !(name.size() >= 1 && IsSlash(name[0])) && !(name.size() >= 2 && name[1] == ':');
}

std::string WorkingFolder() {
  DWORD size = ::GetCurrentDirectoryA(0, nullptr);
  if (size == 0) return "";
  std::string folder(size, '\0');
  DWORD length = ::GetCurrentDirectoryA(size, folder.data());
  if (length == 0 || length >= size) return "";
  folder.resize(length);
  return folder;
}

bool FileExists(const std::string& name) {
  if (HoldsNulByte(name)) return false;
  if (NamesADevice(name)) return true;  // in use, as NUL and CON are
  DWORD attributes = ::GetFileAttributesA(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace platform
