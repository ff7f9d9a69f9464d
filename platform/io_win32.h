// What the Windows files and standard streams share: reads and writes of a
// handle, in pieces of at most 1 GiB (ReadFile and WriteFile take a DWORD).
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstddef>

namespace platform::win32 {

// Reads up to `size` bytes; `got` is 0 at the end, also when the writing end
// of a pipe was closed. Returns 0 or the number of the system's code.
int ReadHandle(HANDLE handle, char* buffer, std::size_t size, std::size_t& got);

// Writes all `size` bytes; a failed or short write is number 101.
int WriteHandle(HANDLE handle, const char* buffer, std::size_t size);

}  // namespace platform::win32
