// Code addresses as the failure report shows them.
#pragma once

#include <cstdint>

namespace platform {

// Offset of a code address from the start of the program's image, so that a
// reported address is the same on every run of the same build.
std::uintptr_t CodeOffset(std::uintptr_t address);

}  // namespace platform
