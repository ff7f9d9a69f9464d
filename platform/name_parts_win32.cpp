// Windows side of the parts of a file name: the full path that
// GetFullPathNameW makes of it decides, as it does for the file functions
// (wide_names_win32.h).
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/error_numbers.h"
#include "platform/name_parts.h"
#include "platform/wide_names_win32.h"
#include "platform/windows_names.h"

namespace platform {
namespace {

// The full path of `name` and the encoding it came in; an empty path when
// it has none.
std::wstring FullPathOf(const std::string& name, bool& utf8) {
  win32::WideName wide;
  utf8 = false;
  if (name.find('\0') != std::string::npos || !win32::ToWide(name, wide)) return L"";
  utf8 = wide.utf8;
  return wide.text.empty() ? L"" : win32::FullPath(wide.text);
}

}  // namespace

std::string FolderPartOf(const std::string& name) {
  bool utf8 = false;
  std::wstring full = FullPathOf(name, utf8);
  return full.empty() ? "" : win32::FromWide(names::FolderOfFullPath(full), utf8);
}

std::string FinalPartOf(const std::string& name) {
  bool utf8 = false;
  std::wstring full = FullPathOf(name, utf8);
  if (full.empty()) {
    std::size_t slash = name.find_last_of("/\\");
    return slash == std::string::npos ? name : name.substr(slash + 1);
  }
  return win32::FromWide(names::FinalPartOfFullPath(full), utf8);
}

const char* ForeignSeparators() { return ""; }

std::string PartTheSystemChanges(const std::string& name) {
  win32::WideName wide;
  if (name.find('\0') != std::string::npos || !win32::ToWide(name, wide)) return "";
  return win32::FromWide(names::PartWindowsChanges(wide.text), wide.utf8);
}

bool NameOneFile(const std::string& created, const std::string& existing) {
  bool utf8 = false;
  std::wstring mine = FullPathOf(created, utf8);
  std::wstring theirs = FullPathOf(existing, utf8);
  if (mine.empty() || theirs.empty()) return false;
  // Compared as the file system compares names: the last parts as Windows
  // names the file, the letters in any case (CompareStringOrdinal).
  mine = names::FolderOfFullPath(mine) + L"\\" + names::FinalPartOfFullPath(mine);
  theirs = names::FolderOfFullPath(theirs) + L"\\" + names::FinalPartOfFullPath(theirs);
  return ::CompareStringOrdinal(mine.c_str(), static_cast<int>(mine.size()), theirs.c_str(),
                                static_cast<int>(theirs.size()), TRUE) == CSTR_EQUAL;
}

NameFormRefusal CreationRefusalOfForm(const std::string& name) {
  NameFormRefusal refusal;
  win32::WideName wide;
  if (name.find('\0') != std::string::npos || !win32::ToWide(name, wide)) return refusal;
  if (std::size_t at = names::ForbiddenCharacterAt(wide.text); at != std::wstring::npos) {
    refusal.number = ErrorNumberOfSystemCode(ERROR_INVALID_NAME);
    refusal.forbidden = win32::FromWide(wide.text.substr(at, 1), wide.utf8);
  } else if (!wide.text.empty() && (wide.text.back() == L'\\' || wide.text.back() == L'/')) {
    refusal.number = ErrorNumberOfSystemCode(ERROR_INVALID_NAME);
    refusal.endsInSeparator = true;
  }
  return refusal;
}

}  // namespace platform
