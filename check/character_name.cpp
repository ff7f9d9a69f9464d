/*
 * Turns the bytes of a control value into characters with a code point, a role, a look and a name,
 * and builds message phrases and cleaned text from them. CharacterAt does the decoding: UTF-8
 * first, then the ANSI code page, then the bare byte. UnusualCharacters and PlainText walk a text
 * by the length it returns, which is at least 1, so both loops end. The role has to be settled
 * before the look, because LookOf depends on it.
 */
#include "check/character_name.h"

#include <cstdio>

#include "platform/ansi_code_page.h"
#include "textio/shown_text.h"

namespace {

// The name carries no article, since NameByCodePoint puts "the " before it. A code point belongs
// in the table once: the search stops at the first match.
struct KnownCharacter {
  std::uint32_t codePoint;
  const char* name;
  CharacterRole role;
};

// The characters that word processors, other keyboards and habits put into
// a list of numbers.
constexpr KnownCharacter kKnown[] = {
    {0x2010, "hyphen", CharacterRole::kDash},
    {0x2011, "non-breaking hyphen", CharacterRole::kDash},
    {0x2012, "figure dash", CharacterRole::kDash},
    {0x2013, "en dash", CharacterRole::kDash},
    {0x2014, "em dash", CharacterRole::kDash},
    {0x2015, "horizontal bar", CharacterRole::kDash},
    {0x2212, "minus sign", CharacterRole::kDash},
    {0xFE63, "small hyphen-minus", CharacterRole::kDash},
    {0xFF0D, "full-width hyphen-minus", CharacterRole::kDash},
    {0x007E, "tilde", CharacterRole::kDash},
    {0x2026, "ellipsis", CharacterRole::kRange},
    {0x003A, "colon", CharacterRole::kRange},
    {0xFF1A, "full-width colon", CharacterRole::kRange},
    {0xFF0C, "full-width comma", CharacterRole::kSeparator},
    {0x3001, "ideographic comma", CharacterRole::kSeparator},
    {0xFE50, "small comma", CharacterRole::kSeparator},
    {0x060C, "Arabic comma", CharacterRole::kSeparator},
    {0x201A, "low quotation mark", CharacterRole::kSeparator},
    {0xFF1B, "full-width semicolon", CharacterRole::kSeparator},
    {0x003B, "semicolon", CharacterRole::kSeparator},
    {0x002E, "full stop", CharacterRole::kSeparator},
    {0x002F, "slash", CharacterRole::kSeparator},
    {0x005C, "backslash", CharacterRole::kSeparator},
    {0x002B, "plus sign", CharacterRole::kSeparator},
    {0x005F, "underscore", CharacterRole::kSeparator},
    {0x007C, "vertical bar", CharacterRole::kSeparator},
    {0x0026, "ampersand", CharacterRole::kSeparator},
    {0x00A0, "no-break space", CharacterRole::kBlank},
    {0x2002, "en space", CharacterRole::kBlank},
    {0x2003, "em space", CharacterRole::kBlank},
    {0x2007, "figure space", CharacterRole::kBlank},
    {0x2009, "thin space", CharacterRole::kBlank},
    {0x200B, "zero-width space", CharacterRole::kBlank},
    {0x202F, "narrow no-break space", CharacterRole::kBlank},
    {0x3000, "ideographic space", CharacterRole::kBlank},
    {0xFEFF, "byte-order mark", CharacterRole::kBlank},
    {0x200C, "zero-width non-joiner", CharacterRole::kBlank},
    {0x200D, "zero-width joiner", CharacterRole::kBlank},
    {0x2060, "word joiner", CharacterRole::kBlank},
    {0x00AD, "soft hyphen", CharacterRole::kOther},
    {0x200E, "left-to-right mark", CharacterRole::kOther},
    {0x200F, "right-to-left mark", CharacterRole::kOther},
};

// The characters that show as nothing at all.
bool ShowsAsNothing(std::uint32_t code) {
  // Covers the control characters on both sides of ASCII, DEL, the soft hyphen, and the zero-width
  // and text-direction characters. TAB falls into the first range too, so LookOf has to pick it
  // out beforehand.
  return code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0) || code == 0x00AD ||
         (code >= 0x200B && code <= 0x200F) || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2060 && code <= 0x2064) || (code >= 0x2066 && code <= 0x2069) || code == 0xFEFF;
}

// The order of the tests decides. The zero-width space has the role kBlank but is caught earlier
// as kNothing; the no-break space passes that test and becomes kBlank.
CharacterLook LookOf(std::uint32_t code, CharacterRole role) {
  if (code == '\t' || (code >= 0x20 && code < 0x7F)) return CharacterLook::kPlain;
  if (ShowsAsNothing(code)) return CharacterLook::kNothing;
  if (role == CharacterRole::kBlank) return CharacterLook::kBlank;
  return CharacterLook::kForeign;
}

// Pads to at least four hex digits: 0xA0 gives "U+00A0", while 0x10FFFF keeps its six.
std::string CodePointText(std::uint32_t codePoint) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
  return text;
}

// The length of the valid UTF-8 sequence at `at`, and its code point; 0 when
// the bytes there are none (overlong forms and surrogates are none).
std::size_t Utf8Sequence(std::string_view text, std::size_t at, std::uint32_t& codePoint) {
  // Bytes are compared as unsigned, because a plain char may be negative from 0x80 up and would
  // miss the ranges below.
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  unsigned char lead = byte(0);
  // Leads 0x80 to 0xC1 and from 0xF5 up give 0: they are continuation bytes, could only start an
  // overlong pair, or would pass U+10FFFF.
  std::size_t length = lead < 0x80                    ? 1
                       : lead >= 0xC2 && lead <= 0xDF ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
  // A sequence cut off by the end of the text is refused here, before the loop could read past it.
  if (length == 0 || at + length > text.size()) return 0;
  // The mask strips the length marker from the lead: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. For
  // E2 80 93, 0xE2 leaves 2, then 0x80, then 0x2013, the en dash.
  codePoint = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  // The least code point that needs each length, indexed by length. E0 80 80 decodes to 0, below
  // 0x800, and is refused as overlong.
  constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < kLeast[length] || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return 0;
  }
  return length;
}

// Sets role and name but not the look, which the caller adds afterwards. `where` ends up in the
// parentheses. A character outside the table keeps the role kOther unless it is an ASCII letter.
void NameByCodePoint(Character& character, std::string_view glyph, const std::string& where) {
  const std::uint32_t code = character.codePoint;
  for (const KnownCharacter& known : kKnown) {
    if (known.codePoint != code) continue;
    character.role = known.role;
    character.name = std::string("the ") + known.name +
                     (glyph.empty() ? "" : " \"" + Outside(glyph) + "\"") + " (" + where + ")";
    return;
  }
  bool letter = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
  if (letter) character.role = CharacterRole::kLetter;
  // A control character is named without its glyph, so that the raw byte does not get into a
  // message.
  bool control = code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0);
  character.name = std::string(letter    ? "the letter"
                               : control ? "the control character"
                                         : "the character") +
                   (control || glyph.empty() ? "" : " \"" + Outside(glyph) + "\"") + " (" + where +
                   ")";
}

}  // namespace

Character CharacterAt(std::string_view text, std::size_t at) {
  Character character;
  std::uint32_t code = 0;
  if (std::size_t length = Utf8Sequence(text, at, code); length > 0) {
    character.length = length;
    character.codePoint = code;
    character.known = true;
    NameByCodePoint(character, text.substr(at, length), CodePointText(code));
    character.look = LookOf(code, character.role);
    return character;
  }
  // No valid UTF-8 starts here, so one byte is taken and `length` keeps its default of 1. Under
  // Windows-1252, for example, a lone 0x96 becomes U+2013.
  auto byte = static_cast<unsigned char>(text[at]);
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(byte));
  if (std::optional<std::uint32_t> ansi = platform::AnsiCodePoint(byte)) {
    character.codePoint = *ansi;
    character.known = true;
    // The byte itself is shown, in the ANSI code page.
    NameByCodePoint(
        character, text.substr(at, 1),
        "byte " + std::string(hex) + ", " + CodePointText(*ansi) + " in the ANSI code page");
    character.look = LookOf(*ansi, character.role);
    return character;
  }
  character.name = "the byte " + std::string(hex);
  // The look must be set although nothing is known of the byte: the default kPlain would hide it
  // from UnusualCharacters and let it through PlainText.
  character.look = CharacterLook::kForeign;
  return character;
}

std::vector<Character> UnusualCharacters(std::string_view text, bool invisibleOnly) {
  std::vector<Character> found;
  for (std::size_t at = 0; at < text.size();) {
    Character character = CharacterAt(text, at);
    at += character.length;
    if (character.look == CharacterLook::kPlain) continue;
    if (invisibleOnly && character.look == CharacterLook::kForeign) continue;
    bool named = false;
    // Names are compared, not code points, and a name includes how the character was encoded. An
    // en dash in UTF-8 and one as an ANSI byte therefore count as two.
    for (const Character& earlier : found) named = named || earlier.name == character.name;
    if (!named) found.push_back(std::move(character));
  }
  return found;
}

// An empty list would make front() undefined. Three characters give the first name "and 2 other
// characters"; the closing clause speaks of the first alone.
std::string CharactersSaid(const std::vector<Character>& characters) {
  const Character& first = characters.front();
  std::string said = first.name;
  if (characters.size() == 2) said += " and 1 other character";
  if (characters.size() > 2) {
    said += " and " + std::to_string(characters.size() - 1) + " other characters";
  }
  // The last wording also serves as the fallback; a list from UnusualCharacters holds no kPlain
  // character that could reach it.
  const char* looks = first.look == CharacterLook::kBlank     ? "shows as a blank but is no space"
                      : first.look == CharacterLook::kNothing ? "does not show"
                                                              : "is no character of ASCII";
  return said + ", which " + looks;
}

// Characters that match no branch add nothing. `forADay` changes only the blanks that are no
// spaces: a no-break space keeps two column items apart, but is dropped from a day so that its
// digits join. Ordinary spaces are kPlain and stay in both modes.
std::string PlainText(std::string_view text, bool forADay) {
  std::string plain;
  for (std::size_t at = 0; at < text.size();) {
    Character character = CharacterAt(text, at);
    std::string_view bytes = text.substr(at, character.length);
    at += character.length;
    const std::uint32_t code = character.codePoint;
    if (character.look == CharacterLook::kPlain) {
      plain += bytes;
    } else if (character.known && code >= 0xFF10 && code <= 0xFF19) {
      // U+FF12 gives '0' + 2, which is '2'.
      plain += static_cast<char>('0' + (code - 0xFF10));  // a full-width digit
    } else if (character.look == CharacterLook::kBlank && !forADay) {
      plain += ' ';
    }
  }
  return plain;
}
