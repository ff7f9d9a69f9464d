// Text for the console that joins the program's own words with text from
// outside it: a name or a cell of a data file or of the control file, a
// name that the system gave. Each part keeps its own encoding until the
// text is shown: the program's words are UTF-8, and so is text from outside
// that is valid UTF-8 (or ASCII); any other text from outside is in the
// ANSI code page, as names are taken (platform::names::IsUtf8Name), and
// Outside() marks it so, between the bytes kAnsiStart and kAnsiEnd.
//
// What the console gets of such a text (ShownText): every character in one
// encoding, and as \xNN each byte that would control the console (below 32
// but TAB, 127, and the characters U+0080 to U+009F) or that holds no
// character of its part's encoding; widths in console columns
// (ConsoleColumns) and cuts before a character (CutToColumns) count what is
// shown. Plain functions of the text and of a code page, which tests give
// any page; the overloads without one take the system's
// (platform::AnsiCodePage).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ansi_code_page.h"

inline constexpr char kAnsiStart = '\x0E';
inline constexpr char kAnsiEnd = '\x0F';

// `bytes` from outside the program, ready to join the console's text: as
// they are where they are UTF-8, else marked as a part in the ANSI code
// page; each control byte (below 32 but TAB, and 127) written as \xNN, a
// character in every encoding, between such parts. Bytes already marked
// are no such bytes: their marks would be taken for control bytes.
std::string Outside(std::string_view bytes);

// The bytes that show `text` on the console, all of them in one encoding:
// UTF-8 where a part in UTF-8 holds a character beyond ASCII, or where the
// ANSI form would read as UTF-8; otherwise the ANSI code page, in which
// each part in it stays as it is. CR LF pairs are line ends and stay; a
// byte to escape becomes \xNN (ShownText's rule above). Where the page
// holds no character (POSIX), every byte of 128 or more of an ANSI part is
// such a byte, and the text is UTF-8.
std::string ShownText(std::string_view text, const platform::CodePage& page);
std::string ShownText(std::string_view text);

// What a window, whose text is Unicode, shows of `text`: ShownText's text
// with every part in UTF-8, whatever the console would take: a part in the
// ANSI code page by the characters of `page`, with the same \xNN.
std::string ShownInUtf8(std::string_view text, const platform::CodePage& page);
std::string ShownInUtf8(std::string_view text);

// The console columns that ShownText gives `text`: two for a character of
// two bytes in the ANSI code page and for a wide character of UTF-8
// (IsWideCharacter), four for each \xNN, one for every other character.
std::size_t ConsoleColumns(std::string_view text, const platform::CodePage& page);
std::size_t ConsoleColumns(std::string_view text);

// The bytes of the longest beginning of `text` that takes at most
// `columns`, ending before a character, or a \xNN, that would not fit.
std::size_t BytesWithinColumns(std::string_view text, std::size_t columns,
                               const platform::CodePage& page);
std::size_t BytesWithinColumns(std::string_view text, std::size_t columns);

// That beginning, as a text of its own (PartOfText).
std::string CutToColumns(std::string_view text, std::size_t columns,
                         const platform::CodePage& page);
std::string CutToColumns(std::string_view text, std::size_t columns);

// The bytes `from` to `to` of `text`, both at the start of a character, as a
// text of their own: marked as a part in the ANSI code page where they begin
// or end inside one.
std::string PartOfText(std::string_view text, std::size_t from, std::size_t to);

// True when the console shows `bytes` from outside as they are: none of
// them is shown as \xNN.
bool ShownAsTheyAre(std::string_view bytes, const platform::CodePage& page);
bool ShownAsTheyAre(std::string_view bytes);
