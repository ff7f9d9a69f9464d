// Masks of the TABs in a block of a line, compared at once where the
// processor can do so (SSE2): the splitters of the run and of the check
// share them.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>

// Bit n set when byte n of the 64 at `p` is a TAB.
inline std::uint64_t TabMask64(const char* p) {
  const __m128i tab = _mm_set1_epi8('\t');
  auto block = [&](int at) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    return static_cast<std::uint64_t>(
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, tab))));
  };
  return block(0) | block(16) << 16 | block(32) << 32 | block(48) << 48;
}

// Bit n set when byte n of the 16 at `p` is a TAB.
inline std::uint64_t TabMask16(const char* p) {
  __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t'))));
}
#endif
