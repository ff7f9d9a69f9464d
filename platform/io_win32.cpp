/*
 * Moves bytes between a buffer and a handle and turns a failed call into an error number.
 */
#include "platform/io_win32.h"

#include "platform/error_numbers.h"

namespace platform::win32 {

int ReadHandle(HANDLE handle, char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  // One call reads one piece: a request for 3 GiB gets at most 1 GiB, so a caller that wants more
  // calls again.
  DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
  DWORD read = 0;
  if (!::ReadFile(handle, buffer, chunk, &read, nullptr)) {
    DWORD code = ::GetLastError();
    if (code == ERROR_BROKEN_PIPE) return 0;  // the writer has gone: end of data
    return ErrorNumberOfSystemCode(code);
  }
  got = read;
  return 0;
}

int WriteHandle(HANDLE handle, const char* buffer, std::size_t size) {
  while (size > 0) {
    DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    DWORD written = 0;
    // The buffer moves on only after a whole piece.
    if (!::WriteFile(handle, buffer, chunk, &written, nullptr) || written != chunk) {
      return kDiskFull;
    }
    buffer += written;
    size -= written;
  }
  return 0;
}

}  // namespace platform::win32
