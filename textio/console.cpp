#include "textio/console.h"

#include <string>
#include <vector>

#include "textio/io_error.h"

namespace {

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

void WriteConsole(std::string_view text, CallSite caller) {
  int number = platform::WriteStandardOutput(text.data(), text.size());
  if (number != 0) RaiseIoFailure(number, "writing to standard output", caller);
}

void WriteConsoleLine(std::string_view text, CallSite caller) {
  std::string line(text);
  line += "\r\n";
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
