// The forms of the reader's sweep that an x86-64 processor runs where it
// has AVX2 or AVX-512 (cell_ends.h), chosen at run time; the figures that
// chose them stand with the split's in cell_ends.cpp.
#include <bit>
#include <cstdint>

#include "textio/cell_ends.h"
#include "textio/line_end_bits.h"
#include "textio/line_end_search.h"
#include "textio/sweep_frame.h"

#if defined(__x86_64__)

using sweep_frame::BlockMasks;
using sweep_frame::CountingSearch;
using sweep_frame::SweepBlocks;

namespace {

// Records the TABs of `mask` as RecordTabs does, on a processor with POPCNT
// and BMI1: eight at a time, with no branch for each; the slots past the
// last TAB take scratch values, within the room of CellEnds for a block.
__attribute__((target("popcnt,bmi"))) inline void RecordTabsInEights(std::uint64_t mask,
                                                                     std::size_t at,
                                                                     CellSlots& slots) {
  std::size_t* found = slots.found;
  const auto count = static_cast<std::size_t>(_mm_popcnt_u64(mask));
  for (std::size_t recorded = 0; recorded < count; recorded += 8) {
#pragma GCC unroll 8
    for (std::size_t n = 1; n <= 8; ++n) {
      found[recorded + n] = at + _tzcnt_u64(mask);  // 64 once no bit is left
      mask = _blsr_u64(mask);
    }
  }
  slots.found += count;
}

// The TABs of the 32 bytes at `p`.
__attribute__((target("avx2"))) inline std::uint64_t TabMask32(const char* p) {
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  return static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\t'))));
}

__attribute__((target("avx2"))) inline BlockMasks Masks64Avx2(const char* p) {
  return {TabMask32(p) | TabMask32(p + 32) << 32,
          LineEndBits32(p) | std::uint64_t{LineEndBits32(p + 32)} << 32};
}

}  // namespace

__attribute__((target("avx2,bmi,popcnt"))) std::size_t FindLineEndAndCellsAvx2(const char* line,
                                                                               std::size_t from,
                                                                               std::size_t size,
                                                                               CellSlots& slots) {
  return SweepBlocks(
      line, from, size, slots, Masks64Avx2, FindLineEndByteAvx2,
      [](std::uint64_t mask, std::size_t at, CellSlots & found)
          __attribute__((target("avx2,bmi,popcnt"))) { RecordTabsInEights(mask, at, found); },
      FindLineEndBytePortable);
}

__attribute__((target("avx2,bmi,popcnt"))) std::size_t FindLineEndAndCellsCountingAvx2(
    const char* line, std::size_t from, std::size_t size, CellSlots& slots, std::uint64_t& tabs) {
  return SweepBlocks(
      line, from, size, slots, Masks64Avx2, CountingSearch{tabs},
      [](std::uint64_t mask, std::size_t at, CellSlots & found)
          __attribute__((target("avx2,bmi,popcnt"))) { RecordTabsInEights(mask, at, found); },
      CountingSearch{tabs});
}

bool ProcessorCanRunAvx2Sweep() {
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
         __builtin_cpu_supports("popcnt");
}

namespace {

__attribute__((target("avx512bw"))) inline BlockMasks Masks64Avx512(const char* p) {
  return {_mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p), _mm512_set1_epi8('\t')), LineEndBits64(p)};
}

// The offsets in the low eight bytes of `bytes`, each widened to a size_t
// and added to `base`. (The forms with a mask stand for the plain ones, of
// which GCC 12 warns falsely.)
__attribute__((target("avx512bw"))) inline __m512i WidenedOffsets(__m128i bytes, __m512i base) {
  return _mm512_add_epi64(_mm512_maskz_cvtepu8_epi64(0xFF, bytes), base);
}

// Records the TABs of `mask` as RecordTabs does, with the compress of bytes
// of AVX-512 VBMI2: the offsets of the block's TABs packed into one
// register, widened and stored eight at a time, sixteen without a test. The
// slots past the last TAB take scratch values, within the room of CellEnds
// for a block.
__attribute__((target("avx512bw,avx512vbmi2,popcnt"))) inline void RecordTabsPacked(
    std::uint64_t mask, std::size_t at, CellSlots& slots) {
  const __m512i offsets = _mm512_set_epi64(
      0x3F3E3D3C3B3A3938, 0x3736353433323130, 0x2F2E2D2C2B2A2928, 0x2726252423222120,
      0x1F1E1D1C1B1A1918, 0x1716151413121110, 0x0F0E0D0C0B0A0908, 0x0706050403020100);
  const __m512i packed = _mm512_maskz_compress_epi8(mask, offsets);
  const __m512i base = _mm512_set1_epi64(static_cast<long long>(at));
  std::size_t* const found = slots.found + 1;
  const __m128i first = _mm512_maskz_extracti32x4_epi32(0xF, packed, 0);
  _mm512_storeu_si512(found, WidenedOffsets(first, base));
  _mm512_storeu_si512(found + 8, WidenedOffsets(_mm_srli_si128(first, 8), base));
  const auto count = static_cast<std::size_t>(_mm_popcnt_u64(mask));
  if (count > 16) [[unlikely]] {
    unsigned char bytes[64];  // not aligned: GCC aligns no stack past 16 bytes on Windows
    _mm512_storeu_si512(bytes, packed);
    for (std::size_t done = 16; done < count; done += 8) {
      const __m128i some = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + done));
      _mm512_storeu_si512(found + done, WidenedOffsets(some, base));
    }
  }
  slots.found += count;
}

}  // namespace

__attribute__((target("avx512bw,avx512vbmi2,bmi,popcnt"))) std::size_t FindLineEndAndCellsAvx512(
    const char* line, std::size_t from, std::size_t size, CellSlots& slots) {
  return SweepBlocks(
      line, from, size, slots, Masks64Avx512, FindLineEndByteAvx512,
      [](std::uint64_t mask, std::size_t at, CellSlots & found) __attribute__((
          target("avx512bw,avx512vbmi2,bmi,popcnt"))) { RecordTabsPacked(mask, at, found); },
      FindLineEndBytePortable);
}

__attribute__((target("avx512bw,avx512vbmi2,bmi,popcnt"))) std::size_t
FindLineEndAndCellsCountingAvx512(const char* line, std::size_t from, std::size_t size,
                                  CellSlots& slots, std::uint64_t& tabs) {
  return SweepBlocks(
      line, from, size, slots, Masks64Avx512, CountingSearch{tabs},
      [](std::uint64_t mask, std::size_t at, CellSlots & found) __attribute__((
          target("avx512bw,avx512vbmi2,bmi,popcnt"))) { RecordTabsPacked(mask, at, found); },
      CountingSearch{tabs});
}

bool ProcessorCanRunAvx512Sweep() {
  return ProcessorHasAvx512Bw() && __builtin_cpu_supports("avx512vbmi2") &&
         __builtin_cpu_supports("bmi") && __builtin_cpu_supports("popcnt");
}

#endif
