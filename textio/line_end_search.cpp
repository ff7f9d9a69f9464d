#include "textio/line_end_search.h"

#include <bit>
#include <cstddef>

#include "textio/line_end_bits.h"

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
