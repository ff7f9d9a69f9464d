// Windows side of the standard streams, read and written as raw bytes, so
// that a line ends in exactly CR LF; a console window is written its
// characters.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>
#include <string_view>

#include "platform/error_numbers.h"
#include "platform/io_win32.h"
#include "platform/standard_streams.h"
#include "platform/windows_names.h"

namespace platform {
namespace {

// At most what one ReadFile or PeekNamedPipe takes.
DWORD Chunk(std::size_t size) {
  return size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
}

}  // namespace

void PrepareProcess() {
  // Failures are reported on the console, never in a dialog box.
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

int ReadStandardInput(char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  if (input == nullptr || input == INVALID_HANDLE_VALUE) return kInvalidFileHandle;
  return win32::ReadHandle(input, buffer, size, got);
}

int PeekStandardInput(bool wait, char* buffer, std::size_t size, std::size_t& got, Peek& seen) {
  got = 0;
  seen = Peek::kNothing;
  HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  if (input == nullptr || input == INVALID_HANDLE_VALUE) return kInvalidFileHandle;
  switch (::GetFileType(input)) {
    case FILE_TYPE_DISK: {
      LARGE_INTEGER at{};
      LARGE_INTEGER none{};
      if (!::SetFilePointerEx(input, none, &at, FILE_CURRENT)) return 0;
      DWORD read = 0;
      if (!::ReadFile(input, buffer, Chunk(size), &read, nullptr))
        return ErrorNumberOfSystemCode(::GetLastError());
      ::SetFilePointerEx(input, at, nullptr, FILE_BEGIN);
      got = read;
      seen = read > 0 ? Peek::kByte : Peek::kEnd;
      return 0;
    }
    case FILE_TYPE_PIPE:
      for (;;) {
        DWORD read = 0;
        DWORD waiting = 0;
        if (!::PeekNamedPipe(input, buffer, Chunk(size), &read, &waiting, nullptr)) {
          if (::GetLastError() == ERROR_BROKEN_PIPE) seen = Peek::kEnd;
          return 0;
        }
        if (read > 0) {
          got = read;
          seen = Peek::kByte;
          return 0;
        }
        if (!wait) return 0;
        ::Sleep(10);  // a pipe cannot be waited on without taking from it
      }
    default:
      return 0;  // a console: kNothing
  }
}

namespace {

// The most bytes converted at once, so that a long text (a control line of
// any length shown in a stop) takes bounded memory.
constexpr std::size_t kConsolePiece = 64 * 1024;
// The most characters given to one WriteConsoleW: its buffer comes from a
// heap of 64 KB that the console functions share (Windows 7), and a larger
// one fails with ERROR_NOT_ENOUGH_MEMORY.
constexpr DWORD kConsoleWrite = 8 * 1024;

// How many of the `left` characters at `text` one WriteConsoleW gets: at
// most kConsoleWrite, never ending between the two halves of a surrogate
// pair.
DWORD ConsoleWriteOf(const wchar_t* text, DWORD left) {
  if (left <= kConsoleWrite) return left;
  DWORD count = kConsoleWrite;
  if (text[count - 1] >= 0xD800 && text[count - 1] <= 0xDBFF) --count;
  return count;
}

// The bytes of the first piece of `text` that ends at a character's end.
std::size_t PieceOf(const char* text, std::size_t size, bool utf8) {
  if (size <= kConsolePiece) return size;
  std::size_t cut = 0;
  if (utf8) {
    cut = kConsolePiece;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  } else {
    while (cut < kConsolePiece) {
      std::size_t step = ::IsDBCSLeadByte(static_cast<BYTE>(text[cut])) ? 2 : 1;
      if (cut + step > kConsolePiece) break;
      cut += step;
    }
  }
  return cut > 0 ? cut : kConsolePiece;
}

// Writes text to a console as its characters (WriteConsoleW), which leaves
// the console's code page, and so the window after a killed run, unchanged.
int WriteConsoleText(HANDLE console, const char* text, std::size_t size) {
  bool utf8 = platform::names::IsUtf8Name(std::string_view(text, size));
  UINT codePage = utf8 ? CP_UTF8 : CP_ACP;
  std::wstring wide(kConsolePiece, L'\0');
  while (size > 0) {
    std::size_t piece = PieceOf(text, size, utf8);
    int length = ::MultiByteToWideChar(codePage, 0, text, static_cast<int>(piece), wide.data(),
                                       static_cast<int>(wide.size()));
    if (length <= 0) return kDiskFull;
    for (DWORD done = 0; done < static_cast<DWORD>(length);) {
      DWORD written = 0;
      DWORD count = ConsoleWriteOf(wide.data() + done, static_cast<DWORD>(length) - done);
      if (!::WriteConsoleW(console, wide.data() + done, count, &written, nullptr) || written == 0) {
        return kDiskFull;
      }
      done += written;
    }
    text += piece;
    size -= piece;
  }
  return 0;
}

}  // namespace

int WriteStandardOutput(const char* buffer, std::size_t size) {
  HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (output == nullptr || output == INVALID_HANDLE_VALUE) return kDiskFull;
  // A console handle is the one whose mode can be read; a file or a pipe
  // gets the bytes themselves.
  DWORD mode = 0;
  if (::GetConsoleMode(output, &mode)) return WriteConsoleText(output, buffer, size);
  return win32::WriteHandle(output, buffer, size);
}

bool IsAloneOnItsConsole() {
  // With room for two, a count of one means no other process (cmd.exe, a
  // shell) shares the console; 0 means there is no console.
  DWORD processes[2];
  if (::GetConsoleProcessList(processes, 2) != 1) return false;
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

}  // namespace platform
