/*
 * Converts field text between the form's UTF-8 and the bytes of the control file, and checks those
 * bytes before they are written. ValueBytes and TextOfBytes are the two directions, and ShownBytes
 * makes any bytes printable. The checks return a sentence for the user, or an empty text when they
 * find nothing against the value. They take the bytes as written and not the UTF-8 text, since a
 * run's limits count bytes.
 */
#include "form/field_text.h"

#include <algorithm>
#include <cstdio>

#include "platform/windows_names.h"
#include "textio/data_layout.h"

namespace {

bool IsAscii(std::string_view bytes) {
  // The cast matters where char is signed: the byte E4 would be negative and pass as ASCII.
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A byte that ends a line or the file for a run's line reader.
bool HasLineEndByte(std::string_view bytes) {
  return bytes.find_first_of(std::string_view("\r\n\x1a", 3)) != std::string_view::npos;
}

// Call it only when HasLineEndByte is true: whatever holds no CR or LF is reported as a byte 26.
std::string LineEndRefusal(std::string_view bytes) {
  if (bytes.find_first_of("\r\n") != std::string_view::npos) {
    return "a line end cannot stand in a control line.";
  }
  return "a run takes the byte 26 (Ctrl-Z) for the end of the control file.";
}

std::string TooLong(std::size_t length, std::size_t most) {
  return "it is " + std::to_string(length) + " bytes as written, and a run reads " +
         std::to_string(most) + " at most.";
}

// The bytes as characters of their own values: the name rules of
// windows_names.h look only at ASCII characters, which stay as they are.
std::wstring ByteCharacters(std::string_view bytes) {
  std::wstring characters;
  // Through unsigned char, so that E4 becomes the character 00E4 and is not extended by its sign.
  for (char c : bytes) characters += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return characters;
}

}  // namespace

std::string ValueBytes(std::string_view utf8, const AnsiCodec& ansi) {
  if (IsAscii(utf8)) return std::string(utf8);
  return platform::names::NameBytes(ansi.ofUtf8(utf8), utf8);
}

std::optional<std::string> TextOfBytes(std::string_view bytes, const AnsiCodec& ansi) {
  // UTF-8 is tried before the code page, so bytes that pass as both are taken as UTF-8.
  if (IsAscii(bytes) || platform::names::IsUtf8Name(bytes)) return std::string(bytes);
  std::string text = ansi.toUtf8(bytes);
  // Empty bytes have already returned as ASCII, so an empty text here means that the conversion
  // failed.
  if (text.empty()) return std::nullopt;
  return text;
}

std::string ShownBytes(std::string_view bytes, const AnsiCodec& ansi) {
  std::optional<std::string> text = TextOfBytes(bytes, ansi);
  std::string shown;
  for (char c : text ? std::string_view(*text) : bytes) {
    auto byte = static_cast<unsigned char>(c);
    // With a text, bytes from 128 up are parts of UTF-8 characters and stay. Without one they are
    // escaped, as control bytes are in both cases: B0 shows as \xB0, a tab as \x09.
    if (byte >= 32 && byte != 127 && (text || byte < 128)) {
      shown += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    }
  }
  return shown;
}

std::string FramedCode(std::string_view code) { return "(" + std::string(code) + ")"; }

std::string DayRefusal(int year, int month, int day) {
  // The month is tested before MonthLength is called, so that it gets 1 to 12 only.
  if (year < kFirstDataYear || year > kLastDataYear || month < 1 || month > 12 || day < 1 ||
      day > static_cast<int>(
                MonthLength(static_cast<std::uint32_t>(year), static_cast<std::uint32_t>(month)))) {
    return "the data cover 1 January " + std::to_string(kFirstDataYear) + " to 31 December " +
           std::to_string(kLastDataYear) + ".";
  }
  return "";
}

std::string ColumnTextRefusal(std::string_view bytes) {
  if (HasLineEndByte(bytes)) return LineEndRefusal(bytes);
  if (bytes.size() > kLongestWrittenValue) {
    return "the list is " + std::to_string(bytes.size()) + " characters long, and a run reads " +
           std::to_string(kLongestWrittenValue) + " at most after the colon and its blank.";
  }
  return "";
}

std::string DelimiterRefusal(std::string_view bytes) {
  // An empty delimiter is refused here too, as 0 bytes, so bytes[0] below exists.
  if (bytes.size() != 1) {
    return "a delimiter is one byte, and this character is " + std::to_string(bytes.size()) +
           " bytes as written.";
  }
  if (HasLineEndByte(bytes)) return LineEndRefusal(bytes);
  if (bytes[0] == '\0') return "a delimiter of byte 0 cannot be typed or read in a text.";
  return "";
}

std::string MissingCodeRefusal(std::string_view bytes) {
  if (HasLineEndByte(bytes)) return LineEndRefusal(bytes);
  // The two parentheses of FramedCode count towards the limit: a code of 3 bytes takes 5.
  std::size_t framed = bytes.size() + 2;
  if (framed > kLongestWrittenValue)
    return TooLong(framed, kLongestWrittenValue) + " (frame included)";
  return "";
}

std::string OutputNameRefusal(std::string_view bytes) {
  // Must come first, as front() and back() need at least one byte.
  if (bytes.empty()) return "name the output file.";
  // Unsigned, or bytes from 128 up would count as blanks where char is signed, and a name that
  // ends in an accented letter would be refused.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  if (blank(bytes.front()) || blank(bytes.back())) {
    return "a run drops the blanks at the ends of a name: take them away.";
  }
  if (platform::names::HasForbiddenCharacter(ByteCharacters(bytes))) {
    return "Windows refuses ? * < > | \" and the characters 1 to 31 in a name, and a colon "
           "anywhere but after a drive letter at its start (C:).";
  }
  if (bytes.size() > kMaxOutputNameLength) return TooLong(bytes.size(), kMaxOutputNameLength);
  return "";
}
