#include "textio/line_end_search.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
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

// The line end bytes of the 16 at `at`, one bit each.
inline unsigned LineEndBits(const char* at) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i found = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                                  _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))),
                                     _mm_cmpeq_epi8(bytes, _mm_set1_epi8(kEndOfFileByte)));
  return static_cast<unsigned>(_mm_movemask_epi8(found));
}

}  // namespace

const char* FindLineEndByteSse2(const char* from, const char* end) {
  if (end - from < 16) return FindLineEndBytePortable(from, end);
  const char* at = from;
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

#if defined(__x86_64__)

namespace {

// The line end bytes of the 32 at `at`, one bit each.
__attribute__((target("avx2"))) inline std::uint32_t LineEndBits32(const char* at) {
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i found =
      _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\r')),
                                      _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\n'))),
                      _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(kEndOfFileByte)));
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(found));
}

}  // namespace

__attribute__((target("avx2"))) const char* FindLineEndByteAvx2(const char* from, const char* end) {
  if (end - from < 32) return FindLineEndByteSse2(from, end);
  const char* at = from;
  for (; end - at >= 32; at += 32) {
    if (std::uint32_t bits = LineEndBits32(at); bits != 0) return at + std::countr_zero(bits);
  }
  if (at == end) return end;
  // The last bytes, in 32 that end at `end`: those before `at` hold none.
  const char* last = end - 32;
  std::uint32_t bits = LineEndBits32(last);
  return bits != 0 ? last + std::countr_zero(bits) : end;
}

bool ProcessorHasAvx2() { return __builtin_cpu_supports("avx2"); }

namespace {

// The line end bytes of the 64 at `at`, one bit each.
__attribute__((target("avx512bw"))) inline std::uint64_t LineEndBits64(const char* at) {
  const __m512i bytes = _mm512_loadu_si512(at);
  return _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\r')) |
         _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\n')) |
         _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(kEndOfFileByte));
}

}  // namespace

__attribute__((target("avx512bw"))) const char* FindLineEndByteAvx512(const char* from,
                                                                      const char* end) {
  if (end - from < 64) return FindLineEndByteAvx2(from, end);
  const char* at = from;
  for (; end - at >= 64; at += 64) {
    if (std::uint64_t bits = LineEndBits64(at); bits != 0) return at + std::countr_zero(bits);
  }
  if (at == end) return end;
  // The last bytes, in 64 that end at `end`: those before `at` hold none.
  const char* last = end - 64;
  std::uint64_t bits = LineEndBits64(last);
  return bits != 0 ? last + std::countr_zero(bits) : end;
}

bool ProcessorHasAvx512Bw() { return __builtin_cpu_supports("avx512bw"); }

#endif

// One search for all three bytes in place of memchr for LF, then for CR up
// to it, and for 26 over each block read: 0.964 and 0.980 of the time at 40
// and 333 columns, with AVX2 (bench/run.sh --ab, medians of 100 pinned pairs
// of whole runs; 0.977 and 0.973 in an earlier run of 80). AVX2 by itself
// against SSE2: 0.987 and 0.938 (80 pairs). Rounds of 64 bytes gave 1.003
// and 0.975 with SSE2, 1.002 and 0.999 with AVX2: not kept.
namespace {

using SearchForm = const char* (*)(const char*, const char*);

// The form of the search this processor runs, chosen once at the start.
SearchForm ChosenSearch() {
#if defined(__x86_64__)
  __builtin_cpu_init();  // may run before the constructors that would do it
  if (ProcessorHasAvx512Bw()) return FindLineEndByteAvx512;
  if (ProcessorHasAvx2()) return FindLineEndByteAvx2;
  return FindLineEndByteSse2;
#elif defined(__SSE2__)
  return FindLineEndByteSse2;
#else
  return FindLineEndBytePortable;
#endif
}

const SearchForm kChosenSearch = ChosenSearch();

}  // namespace

const char* FindLineEndByte(const char* from, const char* end) { return kChosenSearch(from, end); }
