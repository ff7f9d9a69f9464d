/*
 * Readies bytes from outside for the console's text, then shows, measures or cuts the joined text.
 * Outside() marks foreign bytes first; Units later reads the joined text from its start and splits
 * it into units that each carry their kind, bytes and columns. Showing, counting and finding a cut
 * all walk these units, so they agree on where a character begins and what it takes. PartOfText()
 * follows the marks alone and adds those that a piece lacks, so that the piece can be read from
 * its own start.
 */
#include "textio/shown_text.h"

#include <cstdint>
#include <cstdio>

#include "platform/windows_names.h"
#include "textio/character_width.h"

namespace {

// Bytes 0x80 to 0x9F pass, because they can belong to a character of an ANSI page or of UTF-8;
// IsControlCharacter judges them once the whole character is read.
bool IsControlByte(unsigned char byte) { return (byte < 0x20 && byte != '\t') || byte == 0x7F; }

// A code point that would control the console rather than show: C0, DEL
// and C1.
bool IsControlCharacter(std::uint32_t codePoint) {
  return codePoint < 0x20 ? codePoint != '\t' : codePoint >= 0x7F && codePoint <= 0x9F;
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Adds exactly four characters, such as \x1B for 27, on which the four columns a byte in
// Units::Escaped rest. The parameter is unsigned so that 0xFF gives two digits and no sign
// extension.
void AppendEscape(std::string& to, unsigned char byte) {
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(byte));
  to += escape;
}

void AppendUtf8(std::string& to, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    to += static_cast<char>(codePoint);
    return;
  }
  // Indexed by the length in bytes; entries 0 and 1 only fill the places, as ASCII has returned
  // above. The loop fills the bytes from the last, six bits each: U+00B0 gives 0xB0 and leaves 2,
  // and the lead byte becomes 0xC0 | 2 = 0xC2.
  constexpr unsigned kLeadBits[] = {0, 0, 0xC0, 0xE0, 0xF0};
  char bytes[4];
  std::size_t length = codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
  for (std::size_t i = length - 1; i > 0; --i) {
    bytes[i] = static_cast<char>(0x80 | (codePoint & 0x3F));
    codePoint >>= 6;
  }
  bytes[0] = static_cast<char>(kLeadBits[length] | codePoint);
  to.append(bytes, length);
}

// One thing the console shows: a character, a \xNN written as text, the
// escapes of bytes, a line end; or a mark, which shows nothing.
struct Unit {
  enum Kind { kMark, kCharacter, kEscaped, kLineEnd } kind = kCharacter;
  std::size_t begin = 0, end = 0;  // its bytes in the text
  bool ansi = false;               // a character of an ANSI part
  std::uint32_t codePoint = 0;     // of a character
  std::size_t columns = 0;
};

// The units of a text, in order.
class Units {
 public:
  // Keeps a view and a reference, so the text and the page must outlive the walk.
  Units(std::string_view text, const platform::CodePage& page) : text_(text), page_(page) {}

  // Gives the next unit, or false at the end. Units follow each other without a gap, and each
  // branch must set `end` beyond `begin`, or the walk would stay where it is. Marks are tested
  // before anything else, so they switch the encoding and never count as characters.
  bool Next(Unit& unit) {
    if (at_ >= text_.size()) return false;
    unit = Unit{};
    unit.begin = at_;
    const auto byte = static_cast<unsigned char>(text_[at_]);
    if (byte == static_cast<unsigned char>(kAnsiStart) ||
        byte == static_cast<unsigned char>(kAnsiEnd)) {
      ansi_ = byte == static_cast<unsigned char>(kAnsiStart);
      unit.kind = Unit::kMark;
      unit.end = ++at_;
      return true;
    }
    if (ansi_) {
      AnsiUnit(unit, byte);
    } else {
      Utf8Unit(unit);
    }
    at_ = unit.end;
    return true;
  }

 private:
  // Escapes a character's bytes one by one: the two bytes 0xC2 0x9B take eight columns.
  void Escaped(Unit& unit, std::size_t length) {
    unit.kind = Unit::kEscaped;
    unit.end = unit.begin + length;
    unit.columns = 4 * length;
  }

  void Character(Unit& unit, std::size_t length, std::uint32_t codePoint, std::size_t columns) {
    unit.end = unit.begin + length;
    unit.codePoint = codePoint;
    unit.columns = columns;
  }

  void Utf8Unit(Unit& unit) {
    const std::string_view rest = text_.substr(at_);
    // Only the pair is a line end, with no columns; a lone CR or LF goes on to the control
    // characters below and is escaped.
    if (rest.substr(0, 2) == "\r\n") {
      unit.kind = Unit::kLineEnd;
      unit.end = at_ + 2;
      return;
    }
    // An escape already written as text is one thing, never cut.
    if (rest.size() >= 4 && rest[0] == '\\' && rest[1] == 'x' && IsHexDigit(rest[2]) &&
        IsHexDigit(rest[3])) {
      // The code point is that of the backslash, so an escape is ASCII to ShownText and does not
      // by itself make the text UTF-8.
      Character(unit, 4, '\\', 4);
      return;
    }
    std::uint32_t codePoint = 0;
    std::size_t length = platform::names::Utf8CharacterAt(text_, at_, codePoint);
    // No character starts here: one byte is escaped and reading resumes at the very next, which
    // may start a valid one.
    if (length == 0) return Escaped(unit, 1);
    if (IsControlCharacter(codePoint)) return Escaped(unit, length);
    Character(unit, length, codePoint, IsWideCharacter(codePoint) ? 2 : 1);
  }

  void AnsiUnit(Unit& unit, unsigned char byte) {
    unit.ansi = true;
    if (IsControlByte(byte)) return Escaped(unit, 1);
    // ASCII is taken without asking the page, since a page without characters would otherwise have
    // it escaped too.
    if (byte < 0x80 && !page_.isLeadByte(byte)) return Character(unit, 1, byte, 1);
    std::size_t length = 1;
    if (page_.isLeadByte(byte)) {
      // The second byte must follow in the same part.
      const bool second = at_ + 1 < text_.size() && text_[at_ + 1] != kAnsiEnd;
      if (second) length = 2;
    }
    std::optional<std::uint32_t> codePoint = page_.codePointOf(text_.substr(at_, length));
    // Only the lead byte is escaped, and the byte after it is read afresh: in the Japanese page
    // 0x8B 0x20 becomes \x8B and a space.
    if (!codePoint && length == 2) return Escaped(unit, 1);  // a lead byte without its second
    if (!codePoint || IsControlCharacter(*codePoint)) return Escaped(unit, length);
    // The width is the count of bytes, not IsWideCharacter's answer: 0x81 0x8B takes two columns,
    // though it is U+00B0.
    Character(unit, length, *codePoint, length);
  }

  std::string_view text_;
  const platform::CodePage& page_;
  std::size_t at_ = 0;
  // Holds from one mark to the next; it starts false, so a piece taken from inside an ANSI part
  // needs a start mark of its own.
  bool ansi_ = false;
};

// `text` must be the one that `unit` was read from. With `utf8` false the bytes of each character
// are copied, so the caller must first rule out UTF-8 characters beyond ASCII if the result is to
// be in one encoding.
void AppendShown(std::string& to, std::string_view text, const Unit& unit, bool utf8) {
  std::string_view bytes = text.substr(unit.begin, unit.end - unit.begin);
  switch (unit.kind) {
    case Unit::kMark:
      return;
    case Unit::kEscaped:
      for (char byte : bytes) AppendEscape(to, static_cast<unsigned char>(byte));
      return;
    case Unit::kLineEnd:
      to += bytes;
      return;
    case Unit::kCharacter:
      if (unit.ansi && utf8) {
        AppendUtf8(to, unit.codePoint);
      } else {
        to += bytes;
      }
      return;
  }
}

std::string Shown(std::string_view text, const platform::CodePage& page, bool utf8) {
  std::string shown;
  shown.reserve(text.size() + text.size() / 4);
  Units units(text, page);
  for (Unit unit; units.Next(unit);) AppendShown(shown, text, unit, utf8);
  return shown;
}

}  // namespace

// The encoding is decided once for all the bytes: a single one that breaks UTF-8 makes the whole
// value ANSI. As 0x0E and 0x0F are control bytes themselves, the only marks in the result are
// those added here.
std::string Outside(std::string_view bytes) {
  const bool ansi = !platform::names::IsUtf8Name(bytes);
  std::string marked;
  marked.reserve(bytes.size() + 2);
  bool open = false;
  for (char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    if (IsControlByte(value)) {
      if (open) marked += kAnsiEnd;
      open = false;
      AppendEscape(marked, value);
      continue;
    }
    // ASCII alone means the same in every code page: it needs no mark.
    if (ansi && !open && value >= 0x80) {
      marked += kAnsiStart;
      open = true;
    }
    marked += byte;
  }
  if (open) marked += kAnsiEnd;
  return marked;
}

// Looks first for a UTF-8 character beyond ASCII, which settles the encoding; only without one is
// the ANSI form built and tested.
std::string ShownText(std::string_view text, const platform::CodePage& page) {
  bool utf8 = false;
  Units units(text, page);
  for (Unit unit; units.Next(unit) && !utf8;) {
    utf8 = unit.kind == Unit::kCharacter && !unit.ansi && unit.codePoint >= 0x80;
  }
  if (utf8) return Shown(text, page, true);
  std::string ansi = Shown(text, page, false);
  // Bytes that read as UTF-8 would be taken for it, by a console and by the
  // names' rule alike.
  if (platform::names::IsUtf8Name(ansi)) return Shown(text, page, true);
  return ansi;
}

std::string ShownText(std::string_view text) { return ShownText(text, platform::AnsiCodePage()); }

std::string ShownInUtf8(std::string_view text, const platform::CodePage& page) {
  return Shown(text, page, true);
}

std::string ShownInUtf8(std::string_view text) {
  return ShownInUtf8(text, platform::AnsiCodePage());
}

std::size_t ConsoleColumns(std::string_view text, const platform::CodePage& page) {
  std::size_t columns = 0;
  Units units(text, page);
  for (Unit unit; units.Next(unit);) columns += unit.columns;
  return columns;
}

std::size_t ConsoleColumns(std::string_view text) {
  return ConsoleColumns(text, platform::AnsiCodePage());
}

// Stops at the first unit that does not fit, even if a later one would. Marks are passed without
// moving `end`, so the result can lie inside an ANSI part but not just behind an unused start
// mark. A line end takes no columns and is included even when they are used up.
std::size_t BytesWithinColumns(std::string_view text, std::size_t columns,
                               const platform::CodePage& page) {
  std::size_t taken = 0;
  std::size_t end = 0;
  Units units(text, page);
  for (Unit unit; units.Next(unit);) {
    if (unit.kind == Unit::kMark) continue;
    if (taken + unit.columns > columns) break;
    taken += unit.columns;
    end = unit.end;
  }
  return end;
}

std::size_t BytesWithinColumns(std::string_view text, std::size_t columns) {
  return BytesWithinColumns(text, columns, platform::AnsiCodePage());
}

std::string CutToColumns(std::string_view text, std::size_t columns,
                         const platform::CodePage& page) {
  return PartOfText(text, 0, BytesWithinColumns(text, columns, page));
}

std::string CutToColumns(std::string_view text, std::size_t columns) {
  return CutToColumns(text, columns, platform::AnsiCodePage());
}

// Needs from <= to <= text.size(), as the loops index unchecked. The first loop replays the marks
// before `from` to learn whether the piece starts inside an ANSI part; the second carries that
// state on to `to`.
std::string PartOfText(std::string_view text, std::size_t from, std::size_t to) {
  bool ansi = false;
  for (std::size_t at = 0; at < from; ++at) {
    if (text[at] == kAnsiStart) ansi = true;
    if (text[at] == kAnsiEnd) ansi = false;
  }
  std::string part;
  if (ansi) part += kAnsiStart;
  part += text.substr(from, to - from);
  for (std::size_t at = from; at < to; ++at) {
    if (text[at] == kAnsiStart) ansi = true;
    if (text[at] == kAnsiEnd) ansi = false;
  }
  if (ansi) part += kAnsiEnd;
  return part;
}

bool ShownAsTheyAre(std::string_view bytes, const platform::CodePage& page) {
  // Tested on the raw bytes, because Outside() turns a control byte into escape text, which Units
  // reads as a character and not as kEscaped.
  for (char byte : bytes) {
    if (IsControlByte(static_cast<unsigned char>(byte))) return false;
  }
  const std::string marked = Outside(bytes);
  Units units(marked, page);
  for (Unit unit; units.Next(unit);) {
    if (unit.kind == Unit::kEscaped) return false;
  }
  return true;
}

bool ShownAsTheyAre(std::string_view bytes) {
  return ShownAsTheyAre(bytes, platform::AnsiCodePage());
}
