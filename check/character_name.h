// One character of a control value as a person reads it, and what the
// person most likely meant by it in a column list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What a character most likely stands for in a list of columns.
enum class CharacterRole {
  kDash,       // a hyphen of another kind: en dash, minus sign
  kRange,      // ":", "..", an ellipsis: a range
  kSeparator,  // a comma of another kind, "/", "+", ";", a dot: between items
  kBlank,      // a space of another kind: between items, like a blank
  kLetter,     // a letter of ASCII: part of a name
  kOther,
};

struct Character {
  std::size_t length = 1;       // its bytes in the text
  std::uint32_t codePoint = 0;  // its Unicode code point, when known
  bool known = false;           // the code point is known
  std::string name;             // "the en dash \"–\" (U+2013)", "the byte 0x96"
  CharacterRole role = CharacterRole::kOther;
};

// The character that starts at byte `at` of `text` (at < text.size()): the
// bytes as UTF-8 where they are a valid sequence, else the one byte, named
// by its character in the ANSI code page on Windows and else in hex.
Character CharacterAt(std::string_view text, std::size_t at);
