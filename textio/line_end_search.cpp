#include "textio/line_end_search.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char kEndOfFileByte = 26;

}  // namespace

const char* FindLineEndBytePortable(const char* from, const char* end) {
  for (; from < end; ++from) {
    char byte = *from;
    if (byte == '\r' || byte == '\n' || byte == kEndOfFileByte) return from;
  }
  return end;
}

#if defined(__SSE2__)

namespace {

inline __m128i LineEndsIn(const char* at) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                   _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))),
                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8(kEndOfFileByte)));
}

// The line end bytes of the 16 at `at`, one bit each.
inline unsigned LineEndBits(const char* at) {
  return static_cast<unsigned>(_mm_movemask_epi8(LineEndsIn(at)));
}

}  // namespace

const char* FindLineEndByteSse2(const char* from, const char* end) {
  if (end - from < 16) return FindLineEndBytePortable(from, end);
  const char* at = from;
  for (; end - at >= 64; at += 64) {
    const __m128i first = LineEndsIn(at), second = LineEndsIn(at + 16);
    const __m128i third = LineEndsIn(at + 32), fourth = LineEndsIn(at + 48);
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(first, second),
                                       _mm_or_si128(third, fourth))) != 0) {
      const std::uint32_t low = static_cast<std::uint32_t>(_mm_movemask_epi8(first)) |
                                static_cast<std::uint32_t>(_mm_movemask_epi8(second)) << 16;
      if (low != 0) return at + std::countr_zero(low);
      const std::uint32_t high = static_cast<std::uint32_t>(_mm_movemask_epi8(third)) |
                                 static_cast<std::uint32_t>(_mm_movemask_epi8(fourth)) << 16;
      return at + 32 + std::countr_zero(high);
    }
  }
  for (; end - at >= 16; at += 16) {
    if (unsigned bits = LineEndBits(at); bits != 0) return at + std::countr_zero(bits);
  }
  if (at == end) return end;
  // The last bytes, in 16 that end at `end`: those before `at` hold none.
  const char* last = end - 16;
  unsigned bits = LineEndBits(last);
  return bits != 0 ? last + std::countr_zero(bits) : end;
}

#endif

const char* FindLineEndByte(const char* from, const char* end) {
#if defined(__SSE2__)
  return FindLineEndByteSse2(from, end);
#else
  return FindLineEndBytePortable(from, end);
#endif
}
