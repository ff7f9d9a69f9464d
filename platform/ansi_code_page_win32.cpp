// Windows side: the ANSI code page through the system's own tables.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/ansi_code_page.h"

#include "platform/wide_names_win32.h"

namespace platform {
namespace {

// IsDBCSLeadByteEx tells lead bytes only of the double-byte pages (932,
// 936, 949, 950 and 1361) and tells nothing of the byte after one: the
// character's two bytes are then tried whole.
bool IsLeadByteOfAnsiCodePage(unsigned char byte) { return ::IsDBCSLeadByteEx(CP_ACP, byte) != 0; }

// With MB_ERR_INVALID_CHARS the conversion fails on bytes that the page
// holds no character for (ERROR_NO_UNICODE_TRANSLATION), such as a lead
// byte whose second byte is none of its page, instead of giving U+FFFD.
std::optional<std::uint32_t> CodePointInAnsiCodePage(std::string_view character) {
  if (character.empty() || character.size() > 2) return std::nullopt;
  wchar_t wide[2] = {0, 0};
  int length = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, character.data(),
                                     static_cast<int>(character.size()), wide, 2);
  if (length == 1) return static_cast<std::uint32_t>(wide[0]);
  if (length == 2 && wide[0] >= 0xD800 && wide[0] <= 0xDBFF && wide[1] >= 0xDC00 &&
      wide[1] <= 0xDFFF) {
    return 0x10000 + ((static_cast<std::uint32_t>(wide[0]) - 0xD800) << 10) +
           (static_cast<std::uint32_t>(wide[1]) - 0xDC00);
  }
  return std::nullopt;
}

}  // namespace

const CodePage& AnsiCodePage() {
  static const CodePage page{static_cast<std::uint32_t>(::GetACP()), IsLeadByteOfAnsiCodePage,
                             CodePointInAnsiCodePage};
  return page;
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
