#include "app/console_dialogue.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/console.h"
#include "control/control_template.h"
#include "platform/code_address.h"
#include "platform/line_encoding.h"

namespace {

// The address as an offset into the program's image, the same on every run
// of a build; no address stays 0.
std::string HexAddress(std::uintptr_t address) {
  std::uintptr_t offset = address != 0 ? platform::CodeOffset(address) : 0;
  char text[16];
  std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(offset & 0xFFFFFFFFu));
  return text;
}

constexpr char kEndOfInputByte = 26;

// Takes exactly `count` bytes of standard input, which were seen there.
void TakeFromConsole(char* buffer, std::size_t count) {
  while (count > 0) {
    std::size_t got = ReadConsole(buffer, count);
    if (got == 0) return;
    count -= got;
  }
}

// Takes the LF after a CR when it is there already; it is never waited for.
void TakeLineFeedIfThere() {
  char next = 0;
  std::size_t got = 0;
  if (PeekConsole(false, &next, 1, got) == platform::Peek::kByte && next == '\n') {
    TakeFromConsole(&next, 1);
  }
}

// Where the stream cannot be looked into (a terminal): one byte at a time.
// Returns true when the wait is over.
bool TakeOneByte() {
  char c = 0;
  if (ReadConsole(&c, 1) == 0 || c == '\n' || c == kEndOfInputByte) return true;
  if (c != '\r') return false;
  TakeLineFeedIfThere();
  return true;
}

}  // namespace

void WaitForEnter() {
  // The bytes are looked at a block at a time, where the stream allows, and
  // only those up to the line end are taken: linear in the line's length,
  // and nothing past the line end is taken.
  constexpr std::size_t kBlockSize = 64 * 1024;
  std::vector<char> block(kBlockSize);
  for (;;) {
    std::size_t seen = 0;
    platform::Peek peek = PeekConsole(true, block.data(), block.size(), seen);
    if (peek == platform::Peek::kEnd) return;
    if (peek == platform::Peek::kNothing) {
      if (TakeOneByte()) return;
      continue;
    }
    std::size_t at = 0;
    while (at < seen && block[at] != '\n' && block[at] != '\r' && block[at] != kEndOfInputByte) {
      ++at;
    }
    if (at == seen) {  // no line end yet: take what was seen and look again
      TakeFromConsole(block.data(), seen);
      continue;
    }
    char end = block[at];
    if (end == kEndOfInputByte) {  // it ends the input and stays
      TakeFromConsole(block.data(), at);
      return;
    }
    if (end == '\r' && at + 1 == seen) {  // the byte after the CR is not seen yet
      if (at > 0) {  // look again from the CR: what follows it may be there by now
        TakeFromConsole(block.data(), at);
        continue;
      }
      TakeFromConsole(block.data(), at + 1);  // the CR alone
      TakeLineFeedIfThere();
      return;
    }
    bool crLf = end == '\r' && block[at + 1] == '\n';
    TakeFromConsole(block.data(), at + (crLf ? 2 : 1));
    return;
  }
}

void WriteTemplateNotice() {
  WriteConsoleLine("");
  WriteConsoleLine(" NB: the control file \"" + std::string(kControlFileName) + "\" not found and");
  WriteConsoleLine(" a new example control file is automatically created.");
  WriteConsoleLine(" Press ENTER, edit this file and try again!");
}

void WriteControlFileStop(const ControlFileStop& stop) {
  WriteConsoleLine(ControlStopLine(stop.message));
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
    // system's name of a folder: each in its own encoding.
    WriteConsole(platform::InOneEncoding(report));
  } catch (const IoFailure&) {
  }
}
