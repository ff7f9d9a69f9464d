/*
 * Turns a name's bytes into the path that file calls get, and wide text back into bytes.
 * SystemPath runs the way in: ToWide picks the code page and decodes, FullPath lets Windows
 * resolve the result, and the names:: rules then tell a device from a file. FromWide runs the way
 * out, making both byte forms and letting names::NameBytes choose. The conversions measure first
 * and then fill a buffer of exactly that length.
 */
#include "platform/wide_names_win32.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string_view>

#include "platform/error_numbers.h"
#include "platform/windows_names.h"

namespace platform::win32 {
namespace {

// The bytes of `text` in `codePage`; empty when it cannot be converted or,
// with `lossy`, when a character has no form there (the default character
// was used). Windows wants no `lossy` for CP_UTF8.
std::string BytesIn(UINT codePage, const std::wstring& text, BOOL* lossy) {
  DWORD flags = lossy != nullptr ? WC_NO_BEST_FIT_CHARS : 0;
  int size = static_cast<int>(text.size());
  int length =
      ::WideCharToMultiByte(codePage, flags, text.data(), size, nullptr, 0, nullptr, lossy);
  // The measuring call already sets *lossy, so a lossy text is dropped before anything is
  // allocated and the second call needs no flag.
  if (length <= 0 || (lossy != nullptr && *lossy)) return "";
  std::string bytes(static_cast<std::size_t>(length), '\0');
  if (::WideCharToMultiByte(codePage, flags, text.data(), size, bytes.data(), length, nullptr,
                            nullptr) != length) {
    return "";
  }
  return bytes;
}

}  // namespace

bool ToWide(const std::string& name, WideName& wide) {
  wide.utf8 = names::IsUtf8Name(name);
  wide.text.clear();
  if (name.find('\0') != std::string::npos) return false;
  // Windows reports a zero-length input as an error, so an empty name has to succeed before the
  // conversion.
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

std::wstring WideOfUtf8(std::string_view utf8) {
  if (utf8.empty() || utf8.size() > 0x7FFFFFFFu) return L"";
  int size = static_cast<int>(utf8.size());
  int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (length <= 0) return L"";
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  if (::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(),
                            length) != length) {
    return L"";
  }
  return wide;
}

std::string Utf8Of(const std::wstring& text) {
  if (text.empty() || text.size() > 0x3FFFFFFFu) return "";
  return BytesIn(CP_UTF8, text, nullptr);
}

std::string AnsiOf(const std::wstring& text) {
  if (text.empty() || text.size() > 0x3FFFFFFFu) return "";
  BOOL lossy = FALSE;
  return BytesIn(CP_ACP, text, &lossy);
}

std::string FromWide(const std::wstring& text, bool utf8) {
  return utf8 ? Utf8Of(text) : names::NameBytes(AnsiOf(text), Utf8Of(text));
}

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
    // A 300-character path makes the first call return 301; the second then returns 300, below the
    // new size, and ends the loop. Looping also covers a current folder that grows between calls.
    full.resize(length);  // the size needed, with the closing null
  }
}

int SystemPath(const std::string& name, std::wstring& path, bool& device) {
  // ToWide refuses a NUL too, but testing here gives that case its own error number.
  if (name.find('\0') != std::string::npos) return kInvalidFilename;
  WideName wide;
  if (!ToWide(name, wide)) return ErrorNumberOfSystemCode(ERROR_INVALID_NAME);
  std::wstring full = FullPath(wide.text);
  if (full.empty()) return ErrorNumberOfSystemCode(::GetLastError());
  device = names::IsDevicePath(full);
  // `path` and `device` are set only on success, so callers must check the returned number first.
  path = device ? full : names::LongForm(full);
  return 0;
}

}  // namespace platform::win32
