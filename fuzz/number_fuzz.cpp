// The number conversion: never fails on any bytes, agrees with a plain
// decimal reference, and its two forms agree with each other.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tests/reference.h"
#include "textio/number.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::int32_t s = 0;
  std::uint32_t u = 0;
  bool signedOk = ConvertSigned(text, s);
  bool unsignedOk = ConvertUnsigned(text, u);
  if (!signedOk && s != 0) std::abort();
  if (!unsignedOk && u != 0) std::abort();
  if (text.size() >= 256 && (signedOk || unsignedOk)) std::abort();
  // Agreement of the two forms where both succeed: the same bits.
  if (signedOk && unsignedOk && static_cast<std::uint32_t>(s) != u) std::abort();

  if (text.find('\0') != std::string_view::npos) return 0;
  DecimalReference reference = ReferenceDecimal(text);
  if (!reference.valid) return 0;
  if (signedOk != reference.fits) std::abort();
  if (signedOk && s != reference.value) std::abort();
  return 0;
}
