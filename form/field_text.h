// How the form turns what a field holds (UTF-8, as the window gives it) into
// the bytes of a control line's value, and those bytes back into text; and
// which values it refuses to write, with the reason it shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "control/control_reader.h"
#include "platform/ansi_code_page.h"

// The ANSI code page the names and codes are written in.
struct AnsiCodec {
  // The bytes of UTF-8 text in the page; empty when it lacks a character.
  std::string (*ofUtf8)(std::string_view utf8);
  // The UTF-8 of bytes in the page; empty when they are no text of it.
  std::string (*toUtf8)(std::string_view ansi);
};

// The system's (platform/ansi_code_page.h): none but on Windows.
inline constexpr AnsiCodec kSystemAnsi{platform::AnsiOfUtf8, platform::Utf8OfAnsi};

// The longest value the form writes: a run reads kMaxControlValueLength
// bytes after the colon, the blank after it among them.
inline constexpr std::size_t kLongestWrittenValue = kMaxControlValueLength - 1;

// The bytes of `utf8` as a run takes a name back as these characters: in the
// ANSI code page when it holds them all and those bytes are no UTF-8, else
// in UTF-8 (platform::names::NameBytes).
std::string ValueBytes(std::string_view utf8, const AnsiCodec& ansi);

// The text of a value's bytes, as a run takes a name: UTF-8 when they are
// UTF-8, else in the ANSI code page; nothing when they are neither.
std::optional<std::string> TextOfBytes(std::string_view bytes, const AnsiCodec& ansi);

// The bytes as text where they are text, else their printable ASCII with
// every other byte as \xNN.
std::string ShownBytes(std::string_view bytes, const AnsiCodec& ansi);

// The missing code within the frame the form writes: "(" code ")". A run
// takes the first and the last byte for the frame, whatever they are.
std::string FramedCode(std::string_view code);

// Why the form does not write a value (empty when it does), for each field.
// A value never holds a byte that ends a line for a run (CR, LF, 26), and
// never more than kLongestWrittenValue bytes.
std::string DayRefusal(int year, int month, int day);
std::string ColumnTextRefusal(std::string_view bytes);
std::string DelimiterRefusal(std::string_view bytes);
std::string MissingCodeRefusal(std::string_view bytes);
// An output name: not empty, no blank or control character at its ends
// (the reader drops them), none of the characters that Windows refuses in a
// name but for the folder separators \ and /, at most kMaxOutputNameLength
// bytes as written.
std::string OutputNameRefusal(std::string_view bytes);
