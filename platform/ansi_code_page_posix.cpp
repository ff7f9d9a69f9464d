// POSIX side: a byte has no code page of its own; the names are bytes.
#include "platform/ansi_code_page.h"

namespace platform {

std::optional<std::uint32_t> AnsiCodePoint(unsigned char) { return std::nullopt; }

std::string AnsiOfUtf8(std::string_view) { return ""; }

std::string Utf8OfAnsi(std::string_view) { return ""; }

}  // namespace platform
