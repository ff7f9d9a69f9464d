// Win32 side of the platform layer. The ANSI entry points keep file names as
// bytes; the console is read and written as raw bytes, so a line ends in
// exactly CR LF.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "textio/file.h"
#include "textio/io_error.h"

// Start of the program's image, provided by the linker.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace platform {
namespace {

// Maps a Windows error code onto the error numbers of the failure report:
// the sharing and device errors 19 to 31 become 150 to 162; a sharing or
// lock violation (32), a busy folder (145) and an existing name (183) are
// an access denied; a full disk (112) is 101; every other code stays.
int MapWindowsError(DWORD code) {
  if (code >= 19 && code <= 31) return static_cast<int>(code) + 131;
  switch (code) {
    case 32:
    case 145:
    case 183: return kAccessDenied;
    case 112: return kDiskFull;
    default: return static_cast<int>(code);
  }
}

bool HoldsNulByte(const std::string& name) {
  return name.find('\0') != std::string::npos;
}

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

int ReadHandle(HANDLE handle, char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
  DWORD read = 0;
  if (!::ReadFile(handle, buffer, chunk, &read, nullptr)) {
    DWORD code = ::GetLastError();
    if (code == ERROR_BROKEN_PIPE) return 0;  // the writer has gone: end of data
    return MapWindowsError(code);
  }
  got = read;
  return 0;
}

int WriteHandle(HANDLE handle, const char* buffer, std::size_t size) {
  while (size > 0) {
    DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!::WriteFile(handle, buffer, chunk, &written, nullptr) || written != chunk) {
      return kDiskFull;
    }
    buffer += written;
    size -= written;
  }
  return 0;
}

}  // namespace

File::~File() {
  if (IsOpen()) ::CloseHandle(AsHandle(handle_));
}

int File::OpenForReading(const std::string& name) {
  if (HoldsNulByte(name)) return kInvalidFilename;
  HANDLE handle = ::CreateFileA(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return MapWindowsError(::GetLastError());
  handle_ = reinterpret_cast<std::intptr_t>(handle);
  return 0;
}

int File::CreateNew(const std::string& name) {
  if (HoldsNulByte(name)) return kInvalidFilename;
  HANDLE handle = ::CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD code = ::GetLastError();
    // CREATE_NEW never replaces: a name already taken is refused like a
    // folder of that name.
    if (code == ERROR_FILE_EXISTS) return kAccessDenied;
    return MapWindowsError(code);
  }
  handle_ = reinterpret_cast<std::intptr_t>(handle);
  return 0;
}

int File::Read(char* buffer, std::size_t size, std::size_t& got) {
  return ReadHandle(AsHandle(handle_), buffer, size, got);
}

int File::Write(const char* buffer, std::size_t size) {
  return WriteHandle(AsHandle(handle_), buffer, size);
}

int File::Close() {
  HANDLE handle = AsHandle(handle_);
  handle_ = kNoHandle;
  if (!::CloseHandle(handle)) return MapWindowsError(::GetLastError());
  return 0;
}

bool FileExists(const std::string& name) {
  if (HoldsNulByte(name)) return false;
  DWORD attributes = ::GetFileAttributesA(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void PrepareProcess() {
  // Failures are reported on the console, never in a dialog box.
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

int ReadStandardInput(char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  if (input == nullptr || input == INVALID_HANDLE_VALUE) return kInvalidFileHandle;
  return ReadHandle(input, buffer, size, got);
}

int WriteStandardOutput(const char* buffer, std::size_t size) {
  HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (output == nullptr || output == INVALID_HANDLE_VALUE) return kDiskFull;
  return WriteHandle(output, buffer, size);
}

std::uintptr_t CodeOffset(const void* address) {
  return reinterpret_cast<std::uintptr_t>(address) -
         reinterpret_cast<std::uintptr_t>(&__ImageBase);
}

}  // namespace platform
