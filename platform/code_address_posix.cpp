#include "platform/code_address.h"

// Start of the program's image, provided by the GNU linker.
extern "C" char __executable_start;

namespace platform {

std::uintptr_t CodeOffset(std::uintptr_t address) {
  return address - reinterpret_cast<std::uintptr_t>(&__executable_start);
}

}  // namespace platform
