// The console: standard output for messages, standard input for the wait
// for ENTER. Output is written out at once on every call, unbuffered, so a
// message shows before the work it announces starts. Failures raise an
// IoFailure for the caller's location.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/standard_streams.h"
#include "textio/call_site.h"

void WriteConsole(std::string_view text, CallSite caller = CallSite::Here());

// `text` followed by CR LF, in one write.
void WriteConsoleLine(std::string_view text, CallSite caller = CallSite::Here());

// Reads up to `size` bytes of standard input; returns 0 at its end.
std::size_t ReadConsole(char* buffer, std::size_t size, CallSite caller = CallSite::Here());

// Looks at up to `size` of the next bytes of standard input without taking
// them (platform::PeekStandardInput); `got` of them are in `buffer` when
// bytes are seen.
platform::Peek PeekConsole(bool wait, char* buffer, std::size_t size, std::size_t& got,
                           CallSite caller = CallSite::Here());

// Reads standard input up to and including the next line end (LF, CR LF or
// a lone CR) and discards it; what follows stays for a later reader. At the
// end of standard input, or when the next byte is 26, returns at once and
// takes nothing. The LF of a CR LF is taken when it is already there, never
// waited for. Where the stream cannot be looked into (a terminal), a byte 26
// is taken, and an LF after a CR is left.
void WaitForEnter();
