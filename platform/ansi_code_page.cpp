/*
 * Looks up the character of a single byte in the system's page, refusing lead bytes first, and
 * tells East Asian pages by number.
 */
#include "platform/ansi_code_page.h"

namespace platform {

std::optional<std::uint32_t> AnsiCodePoint(unsigned char byte) {
  const CodePage& page = AnsiCodePage();
  if (page.isLeadByte(byte)) return std::nullopt;
  const char text = static_cast<char>(byte);
  return page.codePointOf(std::string_view(&text, 1));
}

bool IsEastAsianCodePage(std::uint32_t number) {
  return number == 932 || number == 936 || number == 949 || number == 950;
}

}  // namespace platform
