// Windows side: the new file written and flushed (FlushFileBuffers: the
// documentation of ReplaceFileW says that its REPLACEFILE_WRITE_THROUGH is
// not supported), then ReplaceFileW, which keeps the old file's creation
// time, access rights (DACL), encryption, compression and streams. It is
// given a backup name, because without one a failure to move the new file
// (ERROR_UNABLE_TO_MOVE_REPLACEMENT) leaves no file under the old name; with
// one, that failure leaves both names as they were, and the other
// (ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) leaves the old file under the backup
// name, from which it is moved back. A missing file is created by
// MoveFileExW without MOVEFILE_REPLACE_EXISTING, with write-through.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/error_numbers.h"
#include "platform/io_win32.h"
#include "platform/whole_file_save.h"
#include "platform/wide_names_win32.h"

namespace platform {
namespace {

bool NameIsFree(const std::wstring& path) {
  return ::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES &&
         ::GetLastError() == ERROR_FILE_NOT_FOUND;
}

// A name beside `path` that nothing has: path + suffix, or with a number.
std::wstring FreeNameBeside(const std::wstring& path, const wchar_t* suffix) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring name = path + suffix + (attempt == 0 ? L"" : std::to_wstring(attempt));
    if (NameIsFree(name)) return name;
  }
  return L"";
}

SaveOutcome Failed(DWORD code, const char* step, const std::wstring& created) {
  SaveOutcome outcome{ErrorNumberOfSystemCode(code), step, ""};
  if (!created.empty() && !::DeleteFileW(created.c_str())) {
    outcome.newFileLeft = win32::FromWide(created, true);
  }
  return outcome;
}

}  // namespace

SaveOutcome SaveWholeFile(const std::string& name, std::string_view bytes) {
  std::wstring path;
  bool device = false;
  if (int number = win32::SystemPath(name, path, device)) return {number, "replacing", ""};
  if (device) return {kAccessDenied, "replacing", ""};
  DWORD attributes = ::GetFileAttributesW(path.c_str());
  bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (!exists && ::GetLastError() != ERROR_FILE_NOT_FOUND) {
    return Failed(::GetLastError(), "replacing", L"");
  }
  // A read-only file is the user's sign to leave it.
  if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
    return {kAccessDenied, "replacing", ""};
  }
  std::wstring created = FreeNameBeside(path, L".saving");
  HANDLE file = created.empty() ? INVALID_HANDLE_VALUE
                                : ::CreateFileW(created.c_str(), GENERIC_WRITE, 0, nullptr,
                                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return Failed(created.empty() ? ERROR_FILE_EXISTS : ::GetLastError(), "creating", L"");
  }
  int written = win32::WriteHandle(file, bytes.data(), bytes.size());
  if (written == 0 && !::FlushFileBuffers(file)) written = kDiskFull;
  if (!::CloseHandle(file) && written == 0) written = kDiskFull;
  if (written != 0) {
    SaveOutcome outcome = Failed(0, "writing", created);
    outcome.number = written;
    return outcome;
  }
  if (!exists) {
    if (!::MoveFileExW(created.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) {
      return Failed(::GetLastError(), "replacing", created);
    }
    return {};
  }
  std::wstring backup = FreeNameBeside(path, L".replaced");
  if (backup.empty()) return Failed(ERROR_FILE_EXISTS, "replacing", created);
  if (!::ReplaceFileW(path.c_str(), created.c_str(), backup.c_str(), 0, nullptr, nullptr)) {
    DWORD code = ::GetLastError();
    if (code == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
      ::MoveFileExW(backup.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH);
    }
    return Failed(code, "replacing", created);
  }
  ::DeleteFileW(backup.c_str());
  return {};
}

}  // namespace platform
