// One encoding for a console text that joins parts of different origin: a
// name from the control file (UTF-8 or ANSI, as it was saved) beside a
// folder's name from the system (UTF-8 where the ANSI code page lacks one of
// its characters). Each part between double quotes and line ends is judged
// on its own by the names' rule (names::IsUtf8Name), so that every part is
// read as what it is, never the whole text once.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text in one encoding: as it is when no part is UTF-8 (all ANSI, or
// plain ASCII); otherwise with every part that is not UTF-8 turned from the
// ANSI code page into UTF-8 by `ansiToUtf8`. The double quotes and line ends
// between the parts stay.
std::string InOneEncoding(std::string_view text, std::string (*ansiToUtf8)(std::string_view));

// The text in one encoding with the system's ANSI code page on Windows;
// elsewhere, where names are bytes, the text as it is.
std::string InOneEncoding(std::string_view text);

}  // namespace platform
