#include "textio/line_end_search.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "textio/line_end_bits.h"

#if defined(__aarch64__)
#include <arm_neon.h>
#endif

const char* FindLineEndBytePortable(const char* from, const char* end) {
  for (; from < end; ++from) {
    if (IsLineEndByte(*from)) return from;
  }
  return end;
}

namespace {

// The frame of the wide forms: `bits(at)` gives the line end bytes of the
// kWidth bytes at `at`, `shorter(from, end)` searches fewer bytes than that.
template <std::ptrdiff_t kWidth, typename Bits, typename Shorter>
[[gnu::always_inline]] inline const char* SearchBlocks(const char* from, const char* end, Bits bits,
                                                       Shorter shorter) {
  if (end - from < kWidth) return shorter(from, end);
  const char* at = from;
  for (; end - at >= kWidth; at += kWidth) {
    if (const auto found = bits(at); found != 0) return at + std::countr_zero(found);
  }
  if (at == end) return end;
  // The last bytes, in a block that ends at `end`: those before `at` hold none.
  const char* last = end - kWidth;
  const auto found = bits(last);
  return found != 0 ? last + std::countr_zero(found) : end;
}

}  // namespace

#if defined(__SSE2__)

const char* FindLineEndByteSse2(const char* from, const char* end) {
  return SearchBlocks<16>(from, end, LineEndBits16, FindLineEndBytePortable);
}

#endif

#if defined(__x86_64__)

__attribute__((target("avx2"))) const char* FindLineEndByteAvx2(const char* from, const char* end) {
  return SearchBlocks<32>(from, end, LineEndBits32, FindLineEndByteSse2);
}

bool ProcessorHasAvx2() { return __builtin_cpu_supports("avx2"); }

__attribute__((target("avx512bw"))) const char* FindLineEndByteAvx512(const char* from,
                                                                      const char* end) {
  return SearchBlocks<64>(from, end, LineEndBits64, FindLineEndByteAvx2);
}

bool ProcessorHasAvx512Bw() { return __builtin_cpu_supports("avx512bw"); }

#endif

// One search for all three bytes in place of memchr for LF, then for CR up
// to it, and for 26 over each block read: 0.964 and 0.980 of the time at 40
// and 333 columns, with AVX2 (bench/run.sh --ab, medians of 100 pinned pairs
// of whole runs; 0.977 and 0.973 in an earlier run of 80). AVX2 by itself
// against SSE2: 0.987 and 0.938 (80 pairs). Rounds of 64 bytes gave 1.003
// and 0.975 with SSE2, 1.002 and 0.999 with AVX2: not kept. AVX-512BW's 64
// bytes at once against AVX2, behind the AVX-512 sweep (cell_ends.cpp):
// 0.996 and 0.966 (60 pairs); rounds of 256 bytes 1.004 and 1.016, VBMI's
// look-up of bytes 0.996 and 0.993, a prefetch 512 or 1024 bytes ahead
// 1.001 at 333 columns: none kept.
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

const char* FindLineEndByteCountingTabsPortable(const char* from, const char* end,
                                                std::uint64_t& tabs) {
  std::uint64_t found = 0;
  for (; from < end && !IsLineEndByte(*from); ++from) found += *from == '\t' ? 1 : 0;
  tabs += found;
  return from;
}

#if defined(__SSE2__)

namespace {

// The sum of the 16 byte counters of `counters`.
inline std::uint64_t SumOfCounters(__m128i counters) {
  const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());  // one in each half
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(sums)) +
         static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
}

}  // namespace

const char* FindLineEndByteCountingTabsSse2(const char* from, const char* end,
                                            std::uint64_t& tabs) {
  const __m128i tab = _mm_set1_epi8('\t');
  std::uint64_t found = 0;
  while (end - from >= 16) {
    // Each lane counts the TABs of its byte, up to 255 rounds.
    const auto rounds = std::min<std::ptrdiff_t>((end - from) / 16, 255);
    const char* const stop = from + 16 * rounds;
    __m128i counters = _mm_setzero_si128();
    for (; from != stop; from += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
      const __m128i tabs16 = _mm_cmpeq_epi8(bytes, tab);
      if (const unsigned ends = LineEndBits16(from); ends != 0) {
        const auto before =
            static_cast<unsigned>(_mm_movemask_epi8(tabs16)) & ((ends & (0 - ends)) - 1);
        tabs += found + SumOfCounters(counters) + static_cast<unsigned>(std::popcount(before));
        return from + std::countr_zero(ends);
      }
      counters = _mm_sub_epi8(counters, tabs16);  // a TAB's lane is all ones, -1
    }
    found += SumOfCounters(counters);
  }
  tabs += found;
  return FindLineEndByteCountingTabsPortable(from, end, tabs);
}

#endif

#if defined(__x86_64__)

namespace {

// The sum of the 32 byte counters of `counters`.
__attribute__((target("avx2"))) inline std::uint64_t SumOfCounters(__m256i counters) {
  const __m256i sums = _mm256_sad_epu8(counters, _mm256_setzero_si256());  // one in each quarter
  const __m128i halves =
      _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
  return static_cast<std::uint64_t>(_mm_cvtsi128_si64(halves)) +
         static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_srli_si128(halves, 8)));
}

}  // namespace

__attribute__((target("avx2"))) const char* FindLineEndByteCountingTabsAvx2(const char* from,
                                                                            const char* end,
                                                                            std::uint64_t& tabs) {
  const __m256i tab = _mm256_set1_epi8('\t');
  std::uint64_t found = 0;
  while (end - from >= 32) {
    const auto rounds = std::min<std::ptrdiff_t>((end - from) / 32, 255);
    const char* const stop = from + 32 * rounds;
    __m256i counters = _mm256_setzero_si256();
    for (; from != stop; from += 32) {
      const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
      const __m256i tabs32 = _mm256_cmpeq_epi8(bytes, tab);
      if (const std::uint32_t ends = LineEndBits32(from); ends != 0) {
        const auto before =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(tabs32)) & ((ends & (0 - ends)) - 1);
        tabs += found + SumOfCounters(counters) + static_cast<unsigned>(std::popcount(before));
        return from + std::countr_zero(ends);
      }
      counters = _mm256_sub_epi8(counters, tabs32);
    }
    found += SumOfCounters(counters);
  }
  tabs += found;
  return FindLineEndByteCountingTabsSse2(from, end, tabs);
}

#endif

#if defined(__aarch64__)

namespace {

// Four bits for each of the 16 bytes of `bytes`, each 0 or 0xFF: all set
// for a byte that is.
inline std::uint64_t NibblesOf(uint8x16_t bytes) {
  return vget_lane_u64(vreinterpret_u64_u8(vshrn_n_u16(vreinterpretq_u16_u8(bytes), 4)), 0);
}

}  // namespace

const char* FindLineEndByteCountingTabsNeon(const char* from, const char* end,
                                            std::uint64_t& tabs) {
  const uint8x16_t tab = vdupq_n_u8('\t');
  std::uint64_t found = 0;
  while (end - from >= 16) {
    const auto rounds = std::min<std::ptrdiff_t>((end - from) / 16, 255);
    const char* const stop = from + 16 * rounds;
    uint8x16_t counters = vdupq_n_u8(0);
    for (; from != stop; from += 16) {
      const uint8x16_t bytes = vld1q_u8(reinterpret_cast<const std::uint8_t*>(from));
      const uint8x16_t tabs16 = vceqq_u8(bytes, tab);
      const uint8x16_t ends =
          vorrq_u8(vorrq_u8(vceqq_u8(bytes, vdupq_n_u8('\r')), vceqq_u8(bytes, vdupq_n_u8('\n'))),
                   vceqq_u8(bytes, vdupq_n_u8(kEndOfFileByte)));
      if (const std::uint64_t endBits = NibblesOf(ends); endBits != 0) {
        const std::uint64_t before = NibblesOf(tabs16) & ((endBits & (0 - endBits)) - 1);
        tabs += found + vaddlvq_u8(counters) + static_cast<unsigned>(std::popcount(before)) / 4;
        return from + std::countr_zero(endBits) / 4;
      }
      counters = vsubq_u8(counters, tabs16);  // a TAB's lane is all ones, -1
    }
    found += vaddlvq_u8(counters);
  }
  tabs += found;
  return FindLineEndByteCountingTabsPortable(from, end, tabs);
}

#endif

// The count of a line's cells for the check, in place of a search and then
// std::count over the line (bash bench/run.sh --ab-check, pinned, 40 pairs,
// at 40 and 333 columns, B / A): the SSE2 counters behind the reader's
// sweep 0.605 and 0.394 of the check's time, 0.764 and 0.477 with
// --summary; AVX2's rounds of 32 bytes against SSE2's 0.990 and 0.833,
// 1.008 and 0.893. AVX-512BW's 64 bytes a round with a POPCNT of each
// block's mask against AVX2 1.002 and 0.986, 0.996 and 0.980: left out.
// NEON against the byte loop on arm64, under qemu-user only (30 pairs):
// 0.967 and 0.563, 0.984 and 0.604.
namespace {

using CountingForm = const char* (*)(const char*, const char*, std::uint64_t&);

// The form of the counting search this processor runs.
CountingForm ChosenCountingSearch() {
#if defined(__x86_64__)
  __builtin_cpu_init();
  if (ProcessorHasAvx2()) return FindLineEndByteCountingTabsAvx2;
  return FindLineEndByteCountingTabsSse2;
#elif defined(__SSE2__)
  return FindLineEndByteCountingTabsSse2;
#elif defined(__aarch64__)
  return FindLineEndByteCountingTabsNeon;
#else
  return FindLineEndByteCountingTabsPortable;
#endif
}

const CountingForm kChosenCountingSearch = ChosenCountingSearch();

}  // namespace

const char* FindLineEndByteCountingTabs(const char* from, const char* end, std::uint64_t& tabs) {
  return kChosenCountingSearch(from, end, tabs);
}
