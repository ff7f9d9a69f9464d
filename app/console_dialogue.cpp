#include "app/console_dialogue.h"

#include <cstdio>
#include <string>

#include "textio/console.h"

namespace {

std::string HexAddress(std::uintptr_t address) {
  char text[16];
  std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(address & 0xFFFFFFFFu));
  return text;
}

}  // namespace

void WaitForEnter() {
  // One byte at a time, so nothing past the line end is taken from a pipe.
  // The LF of a CR LF is not waited for: a lone CR already ends the line.
  for (;;) {
    char c = 0;
    if (ReadConsole(&c, 1) == 0) return;
    if (c == '\n' || c == '\r' || c == 26) return;
  }
}

void WriteControlFileStop(const ControlFileStop& stop) {
  WriteConsoleLine("Error in the ini-file: " + stop.message);
  WriteConsoleLine("Press ENTER, make corrections and try again!");
}

void WriteFailureReport(const IoFailure& failure) {
  std::string address = HexAddress(failure.address);
  std::string report = "An unhandled exception occurred at " + address + " :\r\n";
  report += ErrorKind(failure.number) + " : " + ErrorMessage(failure.number) + "\r\n";
  report += "  " + address + "  " + failure.operation + "\r\n";
  if (!failure.file.empty()) {
    report += "  called from " + failure.function + ", line " + std::to_string(failure.line) +
              " of " + failure.file + "\r\n";
  }
  report += "\r\n";
  try {
    WriteConsole(report);
  } catch (const IoFailure&) {
  }
}
