// The character a single byte stands for in the system's ANSI code page, for
// naming a byte that is no UTF-8.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// The Unicode code point of `byte` in the ANSI code page of Windows (0x96 is
// U+2013 in code page 1252); nothing where the page has no character for it
// alone, and always nothing on a system without such a code page.
std::optional<std::uint32_t> AnsiCodePoint(unsigned char byte);

}  // namespace platform
