// Windows side: the byte through MultiByteToWideChar with CP_ACP, refusing a
// byte the page cannot convert alone (a lead byte of a double-byte page).
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/ansi_code_page.h"

#include "platform/wide_names_win32.h"

namespace platform {

std::optional<std::uint32_t> AnsiCodePoint(unsigned char byte) {
  const char text = static_cast<char>(byte);
  wchar_t wide[2] = {0, 0};
  int length = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &text, 1, wide, 2);
  if (length != 1) return std::nullopt;
  return static_cast<std::uint32_t>(wide[0]);
}

std::string AnsiOfUtf8(std::string_view utf8) { return win32::AnsiOf(win32::WideOfUtf8(utf8)); }

std::string Utf8OfAnsi(std::string_view ansi) {
  if (ansi.empty() || ansi.size() > 0x7FFFFFFFu) return "";
  int size = static_cast<int>(ansi.size());
  int length = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi.data(), size, nullptr, 0);
  if (length <= 0) return "";
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  if (::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi.data(), size, wide.data(), length) !=
      length) {
    return "";
  }
  return win32::Utf8Of(wide);
}

}  // namespace platform
