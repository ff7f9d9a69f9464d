// On the hot path of a run and of the check: every hour line is split here.
// Measured on whole runs (bash bench/run.sh --ab, pinned, 40 pairs, at 40
// and 333 columns): the converter's splitter without its SSE2 masks took
// 1.228 and 1.145 times as long, and a branch-free form with POPCNT and BMI1
// chosen at run time 0.999 and 1.009: SSE2 stays, alone.
// On ARM, measured under qemu-user only (no ARM hardware was at hand), the
// eight-byte form against the byte loop, one build against the other: paired
// runs of the whole program (30 pairs) took 0.962 and 0.987 of the time for
// a run on arm64, 0.903 and 0.975 for the check, 0.945 and 0.977 for the
// check with --summary; on armhf 0.989 and 0.997, 1.006 and 1.003, 0.986 and
// 0.999, within the rule's 3 %. The guest instructions of one year fell by
// 18 and 5 % for a run on arm64 (755 instead of 1457 a line for the split),
// and by 9 and 2 % on armhf, where 64-bit arithmetic takes two steps. So
// arm64 takes the eight-byte form, and armhf keeps the byte loop.
//
// The reader's sweep, which finds a line's end and the TABs of its cells in
// one pass, in place of a search for the end and then the split of the line
// (bash bench/run.sh --ab and pairs of builds whose choice of form was
// fixed, pinned, 60 pairs, at 40 and 333 columns, B / A): every form with
// the sweep against the build before it 0.935 and 0.930 on this machine's
// AVX-512; with AVX2 alone 0.977 and 0.984; with SSE2 alone 1.001 and 0.985,
// and against a sweep that searches first and splits after 0.994 and 0.993.
// The sweep against the old search and split with the same ways of
// recording TABs: 0.981 and 0.980. The TABs of a block recorded eight at a
// time with no branch each (BMI1, POPCNT): 0.974 and 0.994 against one loop
// step each; with a portable count of bits for SSE2 1.021 and 1.012, not
// kept. AVX-512's compress of bytes (VBMI2) against eight at a time, both
// with AVX-512BW: 0.951 and 0.962; the AVX-512BW sweep without it against
// AVX2 1.001 and 0.974, no gain at 40 columns: left out. VBMI's look-up of
// bytes for the three line-end bytes: 0.996 and 0.993, left out. Guest
// instructions of one year under qemu-user: 0.668 and 0.772 of the old on
// arm64, 0.659 and 0.735 on armhf; paired there (30 pairs) 0.756 and 0.850,
// 0.839 and 0.890.
#include "textio/cell_ends.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "textio/line_end_bits.h"
#include "textio/line_end_search.h"

namespace {

// Records the TAB of every bit of `mask` (bit n: the byte at `at + n`).
inline void RecordTabs(std::uint64_t mask, std::size_t at, CellSlots& slots) {
  std::size_t* found = slots.found;
  for (; mask != 0; mask &= mask - 1)
    *++found = at + static_cast<std::size_t>(std::countr_zero(mask));
  slots.found = found;
}

// The bits below the lowest one of `mask`, which is not 0: the bytes of a
// block before its first line end.
inline std::uint64_t BitsBelowFirst(std::uint64_t mask) { return (mask & (0 - mask)) - 1; }

// The frame of every form of FindCellEnds: `wide(base, size, slots)` records
// the TABs of blocks of the line (its `size` bytes at `base`) from its start
// for as long as cells are wanted, and gives the offset where it stopped;
// the bytes left are looked at one by one, and the line's end ends its last
// cell. Gives the count of cells found.
template <typename Wide>
inline std::size_t SearchCellEnds(std::string_view line, std::size_t needed, CellEnds& ends,
                                  Wide wide) {
  CellSlots slots = StartCellEnds(needed, ends);
  std::size_t at = wide(line.data(), line.size(), slots);
  for (; at < line.size() && slots.Wanted(); ++at) {
    if (line[at] == '\t') *++slots.found = at;
  }
  return FinishCellEnds(slots, line.size(), ends);
}

// The sweep of the line reader a byte at a time, from `at`: each TAB is
// recorded while cells are wanted, then the line's end is searched alone.
inline std::size_t SweepBytes(const char* line, std::size_t at, std::size_t size,
                              CellSlots& slots) {
  for (; at < size && slots.Wanted(); ++at) {
    const char byte = line[at];
    if (byte == '\t') {
      *++slots.found = at;
    } else if (IsLineEndByte(byte)) {
      return at;
    }
  }
  return static_cast<std::size_t>(FindLineEndBytePortable(line + at, line + size) - line);
}

// The TABs and the line-end bytes of a block of 64, one bit each.
struct BlockMasks {
  std::uint64_t tabs;
  std::uint64_t ends;
};

// The frame of the wide forms of the sweep: `masks(p)` gives the masks of
// the 64 bytes at `p`, `search(from, end)` the line's end alone once every
// cell needed is found. Blocks are swept while cells are wanted; the last
// bytes of what is read, fewer than a block, one by one.
template <typename Masks, typename Search, typename Record>
[[gnu::always_inline]] inline std::size_t SweepBlocks(const char* line, std::size_t from,
                                                      std::size_t size, CellSlots& slots,
                                                      Masks masks, Search search, Record record) {
  // In a local, which the stores of wide registers cannot be taken to change.
  CellSlots local = slots;
  std::size_t at = from;
  for (; local.Wanted() && size - at >= 64; at += 64) {
    const BlockMasks block = masks(line + at);
    if (block.ends != 0) {
      record(block.tabs & BitsBelowFirst(block.ends), at, local);
      slots = local;
      return at + static_cast<std::size_t>(std::countr_zero(block.ends));
    }
    record(block.tabs, at, local);
  }
  slots = local;
  if (slots.Wanted()) return SweepBytes(line, at, size, slots);
  return static_cast<std::size_t>(search(line + at, line + size) - line);
}

}  // namespace

std::size_t FindCellEndsPortable(std::string_view line, std::size_t needed, CellEnds& ends) {
  return SearchCellEnds(line, needed, ends,
                        [](const char*, std::size_t, CellSlots&) { return std::size_t{0}; });
}

std::size_t FindLineEndAndCellsPortable(const char* line, std::size_t from, std::size_t size,
                                        CellSlots& slots) {
  return SweepBytes(line, from, size, slots);
}

#if defined(__SSE2__)

namespace {

// Bit n set when byte n of the 16 at `p` is a TAB.
inline std::uint64_t TabMask16(const char* p) {
  __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t'))));
}

// Bit n set when byte n of the 64 at `p` is a TAB.
inline std::uint64_t TabMask64(const char* p) {
  return TabMask16(p) | TabMask16(p + 16) << 16 | TabMask16(p + 32) << 32 | TabMask16(p + 48) << 48;
}

inline BlockMasks Masks64Sse2(const char* p) {
  BlockMasks masks{0, 0};
  for (int part = 0; part < 4; ++part) {
    masks.tabs |= TabMask16(p + 16 * part) << (16 * part);
    masks.ends |= std::uint64_t{LineEndBits16(p + 16 * part)} << (16 * part);
  }
  return masks;
}

}  // namespace

std::size_t FindCellEndsSse2(std::string_view line, std::size_t needed, CellEnds& ends) {
  return SearchCellEnds(line, needed, ends,
                        [](const char* base, std::size_t size, CellSlots& slots) {
                          std::size_t at = 0;
                          for (; at + 64 <= size && slots.Wanted(); at += 64) {
                            RecordTabs(TabMask64(base + at), at, slots);
                          }
                          for (; at + 16 <= size && slots.Wanted(); at += 16) {
                            RecordTabs(TabMask16(base + at), at, slots);
                          }
                          return at;
                        });
}

std::size_t FindLineEndAndCellsSse2(const char* line, std::size_t from, std::size_t size,
                                    CellSlots& slots) {
  return SweepBlocks(line, from, size, slots, Masks64Sse2, FindLineEndByteSse2, RecordTabs);
}

#endif

#if defined(__x86_64__)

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
          __attribute__((target("avx2,bmi,popcnt"))) { RecordTabsInEights(mask, at, found); });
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
          target("avx512bw,avx512vbmi2,bmi,popcnt"))) { RecordTabsPacked(mask, at, found); });
}

bool ProcessorCanRunAvx512Sweep() {
  return ProcessorHasAvx512Bw() && __builtin_cpu_supports("avx512vbmi2") &&
         __builtin_cpu_supports("bmi") && __builtin_cpu_supports("popcnt");
}

#endif

#if defined(__aarch64__)

namespace {

constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;

// The top bit of each byte of `word` that is `byte`, without carries
// between bytes.
inline std::uint64_t BytesOf(std::uint64_t word, char byte) {
  const std::uint64_t x = word ^ (0x0101010101010101ULL * static_cast<unsigned char>(byte));
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

inline void RecordTabWords(std::uint64_t tabs, std::size_t at, CellSlots& slots) {
  for (; tabs != 0; tabs &= tabs - 1) {
    *++slots.found = at + static_cast<std::size_t>(std::countr_zero(tabs)) / 8;
  }
}

}  // namespace

std::size_t FindCellEndsWords(std::string_view line, std::size_t needed, CellEnds& ends) {
  return SearchCellEnds(line, needed, ends,
                        [](const char* base, std::size_t size, CellSlots& slots) {
                          std::size_t at = 0;
                          for (; at + 8 <= size && slots.Wanted(); at += 8) {
                            std::uint64_t word;
                            std::memcpy(&word, base + at, 8);
                            RecordTabWords(BytesOf(word, '\t'), at, slots);
                          }
                          return at;
                        });
}

std::size_t FindLineEndAndCellsWords(const char* line, std::size_t from, std::size_t size,
                                     CellSlots& slots) {
  std::size_t at = from;
  for (; slots.Wanted() && size - at >= 8; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, line + at, 8);
    const std::uint64_t tabs = BytesOf(word, '\t');
    const std::uint64_t ends =
        BytesOf(word, '\r') | BytesOf(word, '\n') | BytesOf(word, kEndOfFileByte);
    if (ends != 0) {
      RecordTabWords(tabs & BitsBelowFirst(ends), at, slots);
      return at + static_cast<std::size_t>(std::countr_zero(ends)) / 8;
    }
    RecordTabWords(tabs, at, slots);
  }
  return SweepBytes(line, at, size, slots);
}

#endif

std::size_t LastCellPicked(std::span<const std::int32_t> columns) {
  std::int32_t last = 0;
  for (std::int32_t column : columns) last = std::max(last, std::min(column, kCellsPerLine));
  return static_cast<std::size_t>(last);
}

std::size_t FindCellEnds(std::string_view line, std::size_t needed, CellEnds& ends) {
#if defined(__SSE2__)
  return FindCellEndsSse2(line, needed, ends);
#elif defined(__aarch64__)
  return FindCellEndsWords(line, needed, ends);
#else
  return FindCellEndsPortable(line, needed, ends);
#endif
}

namespace {

using SweepForm = std::size_t (*)(const char*, std::size_t, std::size_t, CellSlots&);

// The form of the sweep this processor runs, chosen once at the start.
SweepForm ChosenSweep() {
#if defined(__x86_64__)
  __builtin_cpu_init();  // may run before the constructors that would do it
  if (ProcessorCanRunAvx512Sweep()) return FindLineEndAndCellsAvx512;
  if (ProcessorCanRunAvx2Sweep()) return FindLineEndAndCellsAvx2;
  return FindLineEndAndCellsSse2;
#elif defined(__SSE2__)
  return FindLineEndAndCellsSse2;
#elif defined(__aarch64__)
  return FindLineEndAndCellsWords;
#else
  return FindLineEndAndCellsPortable;
#endif
}

const SweepForm kChosenSweep = ChosenSweep();

}  // namespace

std::size_t FindLineEndAndCells(const char* line, std::size_t from, std::size_t size,
                                CellSlots& slots) {
  return kChosenSweep(line, from, size, slots);
}
