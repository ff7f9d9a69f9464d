#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/code_address.h"

// Start of the program's image, provided by the linker.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace platform {

std::uintptr_t CodeOffset(std::uintptr_t address) {
  return address - reinterpret_cast<std::uintptr_t>(&__ImageBase);
}

}  // namespace platform
