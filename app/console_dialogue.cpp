#include "app/console_dialogue.h"

#include <cstdio>
#include <string>

#include "control/control_template.h"
#include "platform/code_address.h"
#include "textio/console.h"
#include "textio/shown_text.h"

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

void WriteTemplateNotice() {
  WriteConsoleLine("");
  WriteConsoleLine(" NB: the control file \"" + std::string(kControlFileName) + "\" not found and");
  WriteConsoleLine(" a new example control file is automatically created.");
  WriteConsoleLine(" Press ENTER, edit this file and try again!");
}

void WriteControlFileStop(const ControlFileStop& stop) {
  WriteConsoleLine(ControlStopLine(stop.message));
  if (!stop.note.empty()) WriteConsoleLine(stop.note);
  WriteConsoleLine("Press ENTER, make corrections and try again!");
}

void WriteFailureReport(const IoFailure& failure) {
  std::string address = HexAddress(failure.address);
  std::string report = "An unhandled exception occurred at " + address + " :\r\n";
  report += FailureHeadline(failure.number) + "\r\n";
  report += "  " + address + "  " + failure.operation + "\r\n";
  if (!failure.file.empty()) {
    report += "  called from " + failure.function + ", line " + std::to_string(failure.line) +
              " of " + failure.file + "\r\n";
  }
  report += "\r\n";
  try {
    // The locating line joins a name from the control file with the
    // system's name of a folder: each in its own encoding, shown in one.
    WriteConsole(ShownText(report));
  } catch (const IoFailure&) {
  }
}
