// One character of a control value as a person reads it, and what the
// person most likely meant by it in a column list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a character most likely stands for in a list of columns.
enum class CharacterRole {
  kDash,       // a hyphen of another kind: en dash, minus sign
  kRange,      // ":", "..", an ellipsis: a range
  kSeparator,  // a comma of another kind, "/", "+", ";", a dot: between items
  kBlank,      // a space of another kind: between items, like a blank
  kLetter,     // a letter of ASCII: part of a name
  kOther,
};

// How a character shows on screen, where it is no printable ASCII.
enum class CharacterLook {
  kPlain,    // printable ASCII, or a TAB
  kBlank,    // shows as a blank, and is no space: a no-break space
  kNothing,  // shows as nothing: a zero-width space, a control character
  kForeign,  // shows as a character, and is no ASCII one: an en dash, "２"
};

struct Character {
  std::size_t length = 1;       // its bytes in the text
  std::uint32_t codePoint = 0;  // its Unicode code point, when known
  bool known = false;           // the code point is known
  std::string name;             // "the en dash \"–\" (U+2013)", "the byte 0x96"
  CharacterRole role = CharacterRole::kOther;
  CharacterLook look = CharacterLook::kPlain;
};

// The character that starts at byte `at` of `text` (at < text.size()): the
// bytes as UTF-8 where they are a valid sequence, else the one byte, named
// by its character in the ANSI code page on Windows and else in hex.
Character CharacterAt(std::string_view text, std::size_t at);

// The characters of `text` that are no printable ASCII (TAB aside), in
// their order, each named once; `invisibleOnly` keeps those that show as a
// blank or as nothing.
std::vector<Character> UnusualCharacters(std::string_view text, bool invisibleOnly);

// The names of `characters` (not empty) for a sentence: "the no-break space
// \" \" (U+00A0)", and with more "... and 2 other characters", followed by
// what the first looks like: ", which shows as a blank".
std::string CharactersSaid(const std::vector<Character>& characters);

// `text` as most likely meant: each character that shows as a blank a
// space, each that shows as nothing dropped, a full-width digit its digit
// of ASCII. With `forADay`, every character beyond ASCII but those digits
// is dropped, blanks too.
std::string PlainText(std::string_view text, bool forADay);
