/*
 * A nonzero number from a platform call is raised here as an IoFailure with the caller's location,
 * so a normal return means that the operation succeeded.
 */
#include "app/console.h"

#include <string>

#include "textio/io_error.h"

void WriteConsole(std::string_view text, CallSite caller) {
  int number = platform::WriteStandardOutput(text.data(), text.size());
  if (number != 0) RaiseIoFailure(number, "writing to standard output", caller);
}

void WriteConsoleLine(std::string_view text, CallSite caller) {
  std::string line(text);
  line += "\r\n";
  // The caller is handed on, so that a failure names the place that asked for the line and not
  // this function.
  WriteConsole(line, caller);
}

std::size_t ReadConsole(char* buffer, std::size_t size, CallSite caller) {
  std::size_t got = 0;
  int number = platform::ReadStandardInput(buffer, size, got);
  if (number != 0) RaiseIoFailure(number, "reading standard input", caller);
  return got;
}

platform::Peek PeekConsole(bool wait, char* buffer, std::size_t size, std::size_t& got,
                           CallSite caller) {
  platform::Peek seen = platform::Peek::kNothing;
  int number = platform::PeekStandardInput(wait, buffer, size, got, seen);
  if (number != 0) RaiseIoFailure(number, "reading standard input", caller);
  return seen;
}
