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
