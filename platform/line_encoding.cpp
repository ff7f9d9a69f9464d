/*
 * Splits the text twice at the same separators: the first pass stops at the first part that
 * IsUtf8Name accepts, and the second, which rebuilds the text, runs only when there was one.
 */
#include "platform/line_encoding.h"

#include "platform/windows_names.h"

namespace platform {
namespace {

bool EndsAPart(char byte) { return byte == '"' || byte == '\r' || byte == '\n'; }

bool IsAscii(std::string_view part) {
  for (char byte : part) {
    if (static_cast<unsigned char>(byte) >= 0x80) return false;
  }
  return true;
}

}  // namespace

std::string InOneEncoding(std::string_view text, std::string (*ansiToUtf8)(std::string_view)) {
  bool anyUtf8 = false;
  for (std::size_t start = 0; start < text.size() && !anyUtf8;) {
    std::size_t end = start;
    while (end < text.size() && !EndsAPart(text[end])) ++end;
    anyUtf8 = names::IsUtf8Name(text.substr(start, end - start));
    start = end + 1;
  }
  if (!anyUtf8) return std::string(text);
  std::string joined;
  joined.reserve(text.size() + text.size() / 2);
  // `<=` also takes the empty part after a closing separator: "a\n" gives "a" at 0 and "" at 2,
  // then start becomes 3 and the loop ends.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = start;
    while (end < text.size() && !EndsAPart(text[end])) ++end;
    std::string_view part = text.substr(start, end - start);
    // An empty part counts as ASCII and so never reaches the converter.
    if (IsAscii(part) || names::IsUtf8Name(part)) {
      joined += part;
    } else {
      joined += ansiToUtf8(part);
    }
    if (end < text.size()) joined += text[end];
    start = end + 1;
  }
  return joined;
}

}  // namespace platform
