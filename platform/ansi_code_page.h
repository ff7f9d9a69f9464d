// The ANSI code page of the system, as the rules of the console's text
// need it (textio/shown_text.h): which bytes begin a character of two, and
// the character of one or two bytes. A plain record of two functions, so
// that tests can hand the rules any code page. And texts turned from UTF-8
// into it and back, for the form's fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct CodePage {
  std::uint32_t number = 0;  // 1252, 932, ...; 0 where names are bytes
  // True when `byte` begins a character of two bytes (code pages 932, 936,
  // 949 and 950).
  bool (*isLeadByte)(unsigned char byte) = nullptr;
  // The Unicode code point of the one or two bytes of a character; nothing
  // where the page has no character of them.
  std::optional<std::uint32_t> (*codePointOf)(std::string_view character) = nullptr;
};

// The system's ANSI code page: on Windows that of GetACP (lead bytes by
// IsDBCSLeadByteEx, characters by MultiByteToWideChar, which refuses what
// the page does not hold); on POSIX none: number 0, no lead byte, no
// character, since names there are bytes.
const CodePage& AnsiCodePage();

// The code point of `byte` alone in the system's ANSI code page (0x96 is
// U+2013 in code page 1252); nothing where the page has no character for it
// alone (a lead byte), and always nothing on a system without such a page.
std::optional<std::uint32_t> AnsiCodePoint(unsigned char byte);

// The bytes of UTF-8 text in the ANSI code page, when the page holds each of
// its characters exactly (no best fit); empty otherwise, and always on a
// system without such a code page.
std::string AnsiOfUtf8(std::string_view utf8);

// The UTF-8 of bytes in the ANSI code page; empty when they are no text of
// the page, and always on a system without one.
std::string Utf8OfAnsi(std::string_view ansi);

// True for the code pages of Chinese, Japanese and Korean (932, 936, 949,
// 950), whose consoles may draw characters of ambiguous width, such as the
// map's blocks, two cells wide.
bool IsEastAsianCodePage(std::uint32_t number);

}  // namespace platform
