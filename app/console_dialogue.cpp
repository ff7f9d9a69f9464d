#include "app/console_dialogue.h"

#include <cstdio>
#include <string>

#include "app/console.h"
#include "control/control_template.h"
#include "platform/code_address.h"

namespace {

// The address as an offset into the program's image, the same on every run
// of a build; no address stays 0.
std::string HexAddress(std::uintptr_t address) {
  std::uintptr_t offset = address != 0 ? platform::CodeOffset(address) : 0;
  char text[16];
  std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(offset & 0xFFFFFFFFu));
  return text;
}

}  // namespace

void WaitForEnter() {
  constexpr char kEndOfInputByte = 26;
  // One byte at a time, each looked at first where the stream allows, so
  // that nothing past the line end is taken.
  for (;;) {
    char next = 0;
    platform::Peek seen = PeekConsole(true, next);
    if (seen == platform::Peek::kEnd) return;
    if (seen == platform::Peek::kByte && next == kEndOfInputByte) return;
    char c = 0;
    if (ReadConsole(&c, 1) == 0 || c == '\n' || c == kEndOfInputByte) return;
    if (c == '\r') {
      if (PeekConsole(false, next) == platform::Peek::kByte && next == '\n') ReadConsole(&c, 1);
      return;
    }
  }
}

void WriteTemplateNotice() {
  WriteConsoleLine("");
  WriteConsoleLine(" NB: the control file \"" + std::string(kControlFileName) + "\" not found and");
  WriteConsoleLine(" a new example control file is automatically created.");
  WriteConsoleLine(" Press ENTER, edit this file and try again!");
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
