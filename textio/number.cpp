/*
 * Turns text into 32-bit integers in two steps. Parse reads the sign, radix and digits into a
 * ParsedNumber, and ConvertSigned or ConvertUnsigned then holds its 64-bit magnitude against the
 * range of its own form. Both set the value to 0 before parsing, so a failed return leaves 0
 * behind.
 */
#include "textio/number.h"

#include "textio/text.h"

namespace {

constexpr std::size_t kMaxTextLength = 255;

struct ParsedNumber {
  bool ok = false;
  bool negative = false;
  unsigned radix = 10;
  std::uint64_t magnitude = 0;  // saturates just above 32 bits
};

int DigitValue(char c) {
  if (IsDecimalDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Above every radix, so Parse refuses such a character by the same test that refuses an 8 in
  // octal.
  return 99;
}

// Reads sign, radix and digits; range checks are left to the two forms.
ParsedNumber Parse(std::string_view text) {
  ParsedNumber result;
  // Measured before the cut at byte 0, so 256 bytes fail even with a byte 0 early among them.
  if (text.size() > kMaxTextLength) return result;
  std::size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);

  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    result.negative = text[i] == '-';
    ++i;
  }
  if (i < text.size()) {
    char c = text[i];
    if (c == '$' || c == 'x' || c == 'X') {
      result.radix = 16;
      ++i;
    } else if (c == '%') {
      result.radix = 2;
      ++i;
    } else if (c == '&') {
      result.radix = 8;
      ++i;
    } else if (c == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
      result.radix = 16;
      i += 2;
    }
  }
  if (i == text.size()) return result;  // no digit

  constexpr std::uint64_t kSaturated = std::uint64_t{1} << 33;
  for (; i < text.size(); ++i) {
    int digit = DigitValue(text[i]);
    if (digit >= static_cast<int>(result.radix)) return result;
    result.magnitude = result.magnitude * result.radix + static_cast<unsigned>(digit);
    // Keeps the 64-bit product from wrapping: it is at most 2^33 * 16 + 15 before the cut. Further
    // digits cannot bring a capped value back into range, as each at least doubles it first.
    if (result.magnitude > kSaturated) result.magnitude = kSaturated;
  }
  result.ok = true;
  return result;
}

}  // namespace

bool ConvertSigned(std::string_view text, std::int32_t& value) {
  value = 0;
  ParsedNumber parsed = Parse(text);
  if (!parsed.ok) return false;
  if (parsed.radix == 10) {
    std::uint64_t limit = parsed.negative ? 2147483648u : 2147483647u;
    if (parsed.magnitude > limit) return false;
    // Negated in 64 bits, as 2147483648 has no positive 32-bit form.
    std::int64_t signedValue = static_cast<std::int64_t>(parsed.magnitude);
    value = static_cast<std::int32_t>(parsed.negative ? -signedValue : signedValue);
    return true;
  }
  if (parsed.magnitude > 0xFFFFFFFFu) return false;
  std::uint32_t bits = static_cast<std::uint32_t>(parsed.magnitude);
  // Negation modulo 2^32: "-$1" becomes 0xFFFFFFFF, read as -1, and "-$FFFFFFFF" becomes 1.
  if (parsed.negative) bits = 0u - bits;
  value = static_cast<std::int32_t>(bits);
  return true;
}

bool ConvertUnsigned(std::string_view text, std::uint32_t& value) {
  value = 0;
  ParsedNumber parsed = Parse(text);
  if (!parsed.ok || parsed.negative || parsed.magnitude > 0xFFFFFFFFu) return false;
  value = static_cast<std::uint32_t>(parsed.magnitude);
  return true;
}
