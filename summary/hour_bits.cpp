/*
 * Counts set bits a word at a time, masking off what lies outside the span.
 */
#include "summary/hour_bits.h"

#include <algorithm>
#include <bit>

std::uint64_t CountBits(const std::uint64_t* bits, std::uint64_t from, std::uint64_t end) {
  std::uint64_t count = 0;
  while (from < end) {
    const std::uint64_t take = std::min<std::uint64_t>(64 - from % 64, end - from);
    // Shifting by all 64 bits is undefined, so a whole word takes a mask of ones.
    const std::uint64_t mask = take == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << take) - 1;
    count += static_cast<std::uint64_t>(std::popcount((bits[from / 64] >> (from % 64)) & mask));
    from += take;
  }
  return count;
}
