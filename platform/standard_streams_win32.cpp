// Windows side of the standard streams, read and written as raw bytes, so
// that a line ends in exactly CR LF; a console window is written its
// characters.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>
#include <string_view>

#include "platform/console_pieces.h"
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

bool IsLeadByteOfAnsiCodePage(unsigned char byte) { return ::IsDBCSLeadByte(byte) != 0; }

// Writes text to a console as its characters (WriteConsoleW), which leaves
// the console's code page, and so the window after a killed run, unchanged.
int WriteConsoleText(HANDLE console, const char* text, std::size_t size) {
  bool utf8 = platform::names::IsUtf8Name(std::string_view(text, size));
  UINT codePage = utf8 ? CP_UTF8 : CP_ACP;
  std::wstring wide(console::kBytePiece, L'\0');
  while (size > 0) {
    std::string_view rest(text, size);
    std::size_t piece =
        utf8 ? console::Utf8Piece(rest) : console::CodePagePiece(rest, IsLeadByteOfAnsiCodePage);
    int length = ::MultiByteToWideChar(codePage, 0, text, static_cast<int>(piece), wide.data(),
                                       static_cast<int>(wide.size()));
    if (length <= 0) return kDiskFull;
    std::wstring_view converted(wide.data(), static_cast<std::size_t>(length));
    while (!converted.empty()) {
      DWORD written = 0;
      DWORD count = static_cast<DWORD>(console::WidePiece(converted));
      if (!::WriteConsoleW(console, converted.data(), count, &written, nullptr) || written == 0) {
        return kDiskFull;
      }
      converted.remove_prefix(written);
    }
    text += piece;
    size -= piece;
  }
  return 0;
}

}  // namespace

namespace {

// A console handle is the one whose mode can be read: it gets the
// characters; a file or a pipe gets the bytes themselves.
int WriteStandardHandle(DWORD which, const char* buffer, std::size_t size) {
  HANDLE output = ::GetStdHandle(which);
  if (output == nullptr || output == INVALID_HANDLE_VALUE) return kDiskFull;
  DWORD mode = 0;
  if (::GetConsoleMode(output, &mode)) return WriteConsoleText(output, buffer, size);
  return win32::WriteHandle(output, buffer, size);
}

}  // namespace

int WriteStandardOutput(const char* buffer, std::size_t size) {
  return WriteStandardHandle(STD_OUTPUT_HANDLE, buffer, size);
}

int WriteStandardError(const char* buffer, std::size_t size) {
  return WriteStandardHandle(STD_ERROR_HANDLE, buffer, size);
}

bool StandardOutputShowsUtf8() {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

bool IsAloneOnItsConsole() {
  // With room for two, a count of one means no other process (cmd.exe, a
  // shell) shares the console; 0 means there is no console.
  DWORD processes[2];
  if (::GetConsoleProcessList(processes, 2) != 1) return false;
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

std::uint32_t ConsoleOutputCodePage() { return ::GetConsoleOutputCP(); }

}  // namespace platform
