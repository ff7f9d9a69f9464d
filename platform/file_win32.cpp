// Windows side of the file of the operating system. A name's bytes are taken
// as UTF-8 when they are valid UTF-8 beyond ASCII, else in the ANSI code page
// (windows_names.h); the wide file functions then get the long form of its
// full path, so that a path may be longer than MAX_PATH on every version
// (wide_names_win32.h).
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/error_numbers.h"
#include "platform/file.h"
#include "platform/file_hooks.h"
#include "platform/io_win32.h"
#include "platform/wide_names_win32.h"
#include "platform/windows_names.h"

namespace platform {
namespace {

bool HoldsNulByte(const std::string& name) { return name.find('\0') != std::string::npos; }

using win32::FromWide;
using win32::FullPath;
using win32::SystemPath;
using win32::ToWide;
using win32::WideName;

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

File::~File() {
  if (IsOpen()) ::CloseHandle(AsHandle(handle_));
}

int File::OpenForReading(const std::string& name) {
  std::wstring path;
  bool device = false;
  if (int number = SystemPath(name, path, device); number != 0) return number;
  HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return ErrorNumberOfSystemCode(::GetLastError());
  handle_ = reinterpret_cast<std::intptr_t>(handle);
  return 0;
}

int File::CreateNew(const std::string& name) {
  if (HoldsNulByte(name)) return kInvalidFilename;
  // The long form would take the characters Windows forbids: they are
  // refused here, in the name as given.
  WideName wide;
  if (!ToWide(name, wide) || names::HasForbiddenCharacter(wide.text)) {
    return ErrorNumberOfSystemCode(ERROR_INVALID_NAME);
  }
  std::wstring path;
  bool device = false;
  if (int number = SystemPath(name, path, device); number != 0) return number;
  if (device) return kAccessDenied;  // never a new file: a name in use
  // Without sharing, no other program can open the file before it is closed.
  HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD code = ::GetLastError();
    // CREATE_NEW never replaces: a name already taken is refused like a
    // folder of that name.
    if (code == ERROR_FILE_EXISTS) return kAccessDenied;
    return ErrorNumberOfSystemCode(code);
  }
  // The output is always a new disk file. A name that opened anything else
  // is refused before a byte is written, as a name already taken is.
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

std::string FolderOfName(const std::string& name) {
  WideName wide;
  if (HoldsNulByte(name) || !ToWide(name, wide)) return "";
  std::wstring base = names::BaseOf(wide.text);
  if (base.empty()) return "";
  std::wstring full = FullPath(base);
  return full.empty() ? "" : FromWide(names::FolderOfBase(full), wide.utf8);
}

std::string LongFullPathOf(const std::string& name, std::size_t& length) {
  length = 0;
  WideName wide;
  if (HoldsNulByte(name) || !ToWide(name, wide)) return "";
  std::wstring full = FullPath(wide.text);
  if (!names::IsLongFullPath(full)) return "";
  length = full.size();
  return FromWide(full, wide.utf8);
}

bool FileExists(const std::string& name) {
  std::wstring path;
  bool device = false;
  if (SystemPath(name, path, device) != 0) return false;
  if (device) return true;  // in use, as NUL and CON are
  DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace platform
