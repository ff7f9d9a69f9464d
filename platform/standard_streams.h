// The standard streams of the process: standard output for messages,
// standard input for the wait for ENTER. Operations return 0 or an error
// number (error_numbers.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Sets up the process once at start: a failed write must be reported, not
// kill the program, and a standard stream that is closed must stay closed
// for the program (later files must not take its place).
void PrepareProcess();

// Reads up to `size` bytes of standard input; `got` is 0 at its end.
int ReadStandardInput(char* buffer, std::size_t size, std::size_t& got);

// What a look at the next bytes of standard input found.
enum class Peek {
  kByte,     // one byte or more is there; they are still unread
  kEnd,      // standard input is at its end
  kNothing,  // no byte is there yet, or this stream cannot be looked into
};

// Looks at up to `size` (at least 1) of the next bytes of standard input
// without taking them; `got` of them are in `buffer` when a byte is seen. A
// file is read and stepped back, a pipe or socket is looked into; a look
// gives what is there at once, never waiting for more. With `wait`, waits
// until a byte or the end comes; otherwise only bytes already there count.
// A terminal cannot be looked into.
int PeekStandardInput(bool wait, char* buffer, std::size_t size, std::size_t& got, Peek& seen);

// Writes all bytes to standard output at once, unbuffered; failure is 101.
// On Windows a console window gets the characters the bytes stand for, each
// write taken whole as UTF-8 where it is valid UTF-8 beyond ASCII and in the
// ANSI code page otherwise, as names are (WriteConsoleW; the console's own
// code page stays as it is). A file or a pipe gets the bytes unchanged.
int WriteStandardOutput(const char* buffer, std::size_t size);

// Writes all bytes to standard error as WriteStandardOutput writes to
// standard output, a console window getting their characters.
int WriteStandardError(const char* buffer, std::size_t size);

// True when this process has a console window of its own: it is the only
// process attached to its console (as after a double-click on the program),
// so nobody else keeps that window open once it ends, and its standard
// input is that console, so a wait for ENTER can be answered there. Started
// from a console window or a script, with standard input redirected, and
// on POSIX systems, where a terminal outlives its programs, false.
bool IsAloneOnItsConsole();

// True when standard output shows the characters of UTF-8 beyond ASCII: on
// Windows a console window, which gets them through WriteConsoleW; elsewhere
// a terminal whose locale (LC_ALL, else LC_CTYPE, else LANG) names UTF-8. A
// file or a pipe gets plain ASCII.
bool StandardOutputShowsUtf8();

// The code page in which the console of the process draws its characters
// (GetConsoleOutputCP): 0 without a console, and on POSIX systems, whose
// terminals have none.
std::uint32_t ConsoleOutputCodePage();

}  // namespace platform
