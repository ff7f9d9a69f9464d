// How text for a console window is cut into pieces: bytes converted to
// wide characters at once, and wide characters given to one WriteConsoleW.
// Plain functions of the text, so that tests on every system hold each
// boundary; standard_streams_win32.cpp puts them to work.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform::console {

// The most bytes converted at once, so that a long text (a control line of
// any length shown in a stop) takes bounded memory.
inline constexpr std::size_t kBytePiece = 64 * 1024;
// The most characters given to one WriteConsoleW: its buffer comes from a
// heap of 64 KB that the console functions share (Windows 7), and a larger
// one fails with ERROR_NOT_ENOUGH_MEMORY.
inline constexpr std::size_t kWidePiece = 8 * 1024;

// The bytes of the first piece of valid UTF-8 `text`: all of it up to
// kBytePiece bytes, otherwise at most kBytePiece, ending where a character
// ends (never before a continuation byte).
std::size_t Utf8Piece(std::string_view text);

// The bytes of the first piece of `text` in a code page whose characters
// are one byte or two, the first of two being a byte for which `isLeadByte`
// is true: all of it up to kBytePiece bytes, otherwise at most kBytePiece,
// never ending between a lead byte and its second byte.
std::size_t CodePagePiece(std::string_view text, bool (*isLeadByte)(unsigned char));

// The characters (UTF-16 units) of the first piece of `text` for one
// WriteConsoleW: all of it up to kWidePiece, otherwise at most kWidePiece,
// never ending between the high and the low half of a surrogate pair.
std::size_t WidePiece(std::wstring_view text);

}  // namespace platform::console
