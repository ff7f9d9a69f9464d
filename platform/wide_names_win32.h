// How the Windows side turns a name's bytes into what the wide functions
// take, and the system's characters back into bytes: the rules of
// windows_names.h put to work with the system's conversions. Shared by the
// files (file_win32.cpp) and the working folder (folder_win32.cpp), so that
// both take a name alike.
#pragma once

#include <string>
#include <string_view>

namespace platform::win32 {

// A name as the characters it stands for, and whether its bytes were UTF-8.
struct WideName {
  std::wstring text;
  bool utf8 = false;
};

// The characters of `name`: UTF-8 when its bytes are valid UTF-8 beyond
// ASCII, else the ANSI code page (names::IsUtf8Name). Fails (false) for a
// NUL byte and for bytes that are no text of the ANSI code page, such as a
// lead byte of code page 932 without its second byte.
bool ToWide(const std::string& name, WideName& wide);

// Characters of the system as bytes. With `utf8` false: in the ANSI code
// page when it holds every character and those bytes do not read as UTF-8
// (so that ToWide gives the same characters back), else in UTF-8. With
// `utf8` true: in UTF-8. Empty when there is nothing to convert.
std::string FromWide(const std::wstring& text, bool utf8);

// The characters of UTF-8 bytes; empty when they are no valid UTF-8.
std::wstring WideOfUtf8(std::string_view utf8);

// Characters as UTF-8 bytes.
std::string Utf8Of(const std::wstring& text);

// Characters in the ANSI code page; empty when one of them has no exact form
// there (no best fit).
std::string AnsiOf(const std::wstring& text);

// The full path Windows makes of a name (GetFullPathNameW), in which it also
// turns device names into the device namespace; empty when it fails, with
// the system's code in GetLastError.
std::wstring FullPath(const std::wstring& name);

// What the file functions get for a name: its full path in the long form
// (names::LongForm), or, with `device` true, a device's path as it is.
// Returns 0 or an error number.
int SystemPath(const std::string& name, std::wstring& path, bool& device);

}  // namespace platform::win32
