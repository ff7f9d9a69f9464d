// Bitmaps of the period's hours, a bit an hour from bit 0 of word 0: the
// count of the hours read in a span, a word at a time.
#pragma once

#include <cstdint>

// The bits set among hours `from` to `end` (not it).
std::uint64_t CountBits(const std::uint64_t* bits, std::uint64_t from, std::uint64_t end);
