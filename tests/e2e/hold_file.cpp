// Test helper for Windows: opens a file as another program that has it open
// would, says "held" on standard output, and keeps the file open until its
// standard input ends. `hold_file FILE` opens it for reading without
// sharing; `hold_file FILE writer` for reading and writing, sharing only
// reading, as a spreadsheet holds a file it has open.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) return 2;
  const bool writer = argc == 3 && std::strcmp(argv[2], "writer") == 0;
  HANDLE file = ::CreateFileA(argv[1], writer ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                              writer ? FILE_SHARE_READ : 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), "held\n", 5, &written, nullptr);
  char byte;
  DWORD read = 0;
  while (::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &read, nullptr) && read > 0) {
  }
  ::CloseHandle(file);
  return 0;
}
