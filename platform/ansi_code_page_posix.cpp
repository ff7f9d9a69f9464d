// POSIX side: no code page; the names are bytes.
#include "platform/ansi_code_page.h"

namespace platform {
namespace {

bool NoLeadByte(unsigned char) { return false; }

std::optional<std::uint32_t> NoCharacter(std::string_view) { return std::nullopt; }

}  // namespace

const CodePage& AnsiCodePage() {
  static const CodePage none{0, NoLeadByte, NoCharacter};
  return none;
}

std::string AnsiOfUtf8(std::string_view) { return ""; }

std::string Utf8OfAnsi(std::string_view) { return ""; }

}  // namespace platform
