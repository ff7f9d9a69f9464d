// A stand-in ANSI code page for the form's tests on every system: Latin-1,
// which holds the characters U+0000 to U+00FF, each as the byte of its
// number (as code page 1252 does for most of them).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "form/field_text.h"
#include "platform/ansi_code_page.h"

inline std::string Latin1OfUtf8(std::string_view utf8) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      bytes += static_cast<char>(lead);
    } else if ((lead == 0xC2 || lead == 0xC3) && i + 1 < utf8.size()) {
      auto next = static_cast<unsigned char>(utf8[++i]);
      bytes += static_cast<char>(((lead & 0x1F) << 6) | (next & 0x3F));
    } else {
      return "";
    }
  }
  return bytes;
}

inline std::string Utf8OfLatin1(std::string_view bytes) {
  std::string utf8;
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

inline constexpr AnsiCodec kLatin1{Latin1OfUtf8, Utf8OfLatin1};

// The same page as the rules of shown text take one (platform::CodePage).
inline bool Latin1LeadByte(unsigned char) { return false; }
inline std::optional<std::uint32_t> Latin1CodePoint(std::string_view character) {
  if (character.size() != 1) return std::nullopt;
  return static_cast<unsigned char>(character[0]);
}
inline platform::CodePage Latin1CodePage() { return {28591, Latin1LeadByte, Latin1CodePoint}; }
