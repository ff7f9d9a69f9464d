// Windows side of the file of the operating system. A name's bytes are taken
// as UTF-8 when they are valid UTF-8 beyond ASCII, else in the ANSI code page
// (windows_names.h); the wide file functions then get the long form of its
// full path, so that a path may be longer than MAX_PATH on every version.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/error_numbers.h"
#include "platform/file.h"
#include "platform/file_hooks.h"
#include "platform/io_win32.h"
#include "platform/windows_names.h"

namespace platform {
namespace {

bool HoldsNulByte(const std::string& name) { return name.find('\0') != std::string::npos; }

// A name as the characters it stands for, and whether its bytes were UTF-8.
struct WideName {
  std::wstring text;
  bool utf8 = false;
};

// Fails (false) only for bytes that are no text of the ANSI code page, such
// as a lead byte of code page 932 without its second byte.
bool ToWide(const std::string& name, WideName& wide) {
  wide.utf8 = names::IsUtf8Name(name);
  wide.text.clear();
  if (name.empty()) return true;
  if (name.size() > 0x7FFFFFFFu) return false;
  UINT codePage = wide.utf8 ? CP_UTF8 : CP_ACP;
  int size = static_cast<int>(name.size());
  int length = ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, name.data(), size, nullptr, 0);
  if (length <= 0) return false;
  wide.text.resize(static_cast<std::size_t>(length));
  return ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, name.data(), size, wide.text.data(),
                               length) == length;
}

// A text of the system for a report, in the encoding its name was taken in;
// beside a name of plain ASCII, in the ANSI code page, or in UTF-8 where the
// ANSI code page lacks one of its characters.
std::string FromWide(const std::wstring& text, bool utf8) {
  if (text.empty() || text.size() > 0x3FFFFFFFu) return "";
  int size = static_cast<int>(text.size());
  if (!utf8) {
    BOOL lossy = FALSE;
    int length = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr, 0,
                                       nullptr, &lossy);
    if (length > 0 && !lossy) {
      std::string bytes(static_cast<std::size_t>(length), '\0');
      ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size, bytes.data(), length,
                            nullptr, nullptr);
      return bytes;
    }
  }
  int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return "";
  std::string bytes(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

// The full path Windows makes of a name (GetFullPathNameW), in which it also
// turns device names into the device namespace; empty when it fails, with
// the system's code in GetLastError.
std::wstring FullPath(const std::wstring& name) {
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    DWORD length =
        ::GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return L"";
    if (length < full.size()) {
      full.resize(length);
      return full;
    }
    full.resize(length);  // the size needed, with the closing null
  }
}

// What the file functions get for a name: its full path in the long form,
// or a device's path as it is. Returns 0 or an error number.
int SystemPath(const std::string& name, std::wstring& path, bool& device) {
  if (HoldsNulByte(name)) return kInvalidFilename;
  WideName wide;
  if (!ToWide(name, wide)) return ErrorNumberOfSystemCode(ERROR_INVALID_NAME);
  std::wstring full = FullPath(wide.text);
  if (full.empty()) return ErrorNumberOfSystemCode(::GetLastError());
  device = names::IsDevicePath(full);
  path = device ? full : names::LongForm(full);
  return 0;
}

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
  if (full.size() <= names::kShortPathLimit || names::IsDevicePath(full)) return "";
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
