// The system's ANSI code page: the character a single byte stands for, for
// naming a byte that is no UTF-8, and texts turned from UTF-8 into it and
// back, for the form's fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The Unicode code point of `byte` in the ANSI code page of Windows (0x96 is
// U+2013 in code page 1252); nothing where the page has no character for it
// alone, and always nothing on a system without such a code page.
std::optional<std::uint32_t> AnsiCodePoint(unsigned char byte);

// The bytes of UTF-8 text in the ANSI code page, when the page holds each of
// its characters exactly (no best fit); empty otherwise, and always on a
// system without such a code page.
std::string AnsiOfUtf8(std::string_view utf8);

// The UTF-8 of bytes in the ANSI code page; empty when they are no text of
// the page, and always on a system without one.
std::string Utf8OfAnsi(std::string_view ansi);

}  // namespace platform
