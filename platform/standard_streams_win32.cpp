// Windows side of the standard streams, read and written as raw bytes, so
// that a line ends in exactly CR LF.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/error_numbers.h"
#include "platform/io_win32.h"
#include "platform/standard_streams.h"

namespace platform {
namespace {

// At most what one ReadFile or PeekNamedPipe takes.
DWORD Chunk(std::size_t size) { return size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size); }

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

int WriteStandardOutput(const char* buffer, std::size_t size) {
  HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (output == nullptr || output == INVALID_HANDLE_VALUE) return kDiskFull;
  return win32::WriteHandle(output, buffer, size);
}

}  // namespace platform
