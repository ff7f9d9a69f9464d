/*
 * Shifts one run of codes by a fixed 131, maps a few singly and passes on the rest.
 */
#include "platform/error_numbers.h"

int ErrorNumberOfSystemCode(std::uint32_t code) {
  if (code >= 19 && code <= 31) return static_cast<int>(code) + 131;
  switch (code) {
    case 32:
    case 145:
    case 183:
      return kAccessDenied;
    case 112:
      return kDiskFull;
    default:
      return static_cast<int>(code);
  }
}
