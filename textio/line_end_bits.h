// The bytes that end a line (CR, LF) or the file (26, Ctrl-Z), as the
// search of a line's end and the reader's sweep find them: one by one, and
// in blocks of 16, 32 or 64 bytes, one bit for each byte.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

inline constexpr char kEndOfFileByte = 26;

constexpr bool IsLineEndByte(char byte) {
  return byte == '\r' || byte == '\n' || byte == kEndOfFileByte;
}

#if defined(__SSE2__)
// The line end bytes of the 16 at `at`.
inline unsigned LineEndBits16(const char* at) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i found = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                                  _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))),
                                     _mm_cmpeq_epi8(bytes, _mm_set1_epi8(kEndOfFileByte)));
  return static_cast<unsigned>(_mm_movemask_epi8(found));
}
#endif

#if defined(__x86_64__)
// The line end bytes of the 32 at `at`, on a processor with AVX2.
__attribute__((target("avx2"))) inline std::uint32_t LineEndBits32(const char* at) {
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i found =
      _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\r')),
                                      _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\n'))),
                      _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(kEndOfFileByte)));
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(found));
}

// The line end bytes of the 64 at `at`, on a processor with AVX-512BW.
__attribute__((target("avx512bw"))) inline std::uint64_t LineEndBits64(const char* at) {
  const __m512i bytes = _mm512_loadu_si512(at);
  return _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\r')) |
         _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\n')) |
         _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(kEndOfFileByte));
}
#endif
