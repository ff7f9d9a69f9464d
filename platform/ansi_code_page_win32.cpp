// Windows side: the byte through MultiByteToWideChar with CP_ACP, refusing a
// byte the page cannot convert alone (a lead byte of a double-byte page).
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/ansi_code_page.h"

namespace platform {

std::optional<std::uint32_t> AnsiCodePoint(unsigned char byte) {
  const char text = static_cast<char>(byte);
  wchar_t wide[2] = {0, 0};
  int length = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &text, 1, wide, 2);
  if (length != 1) return std::nullopt;
  return static_cast<std::uint32_t>(wide[0]);
}

}  // namespace platform
