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
#include "textio/sweep_frame.h"

using sweep_frame::BitsBelowFirst;
using sweep_frame::BlockMasks;
using sweep_frame::CountingSearch;
using sweep_frame::RecordTabs;
using sweep_frame::SearchCellEnds;
using sweep_frame::SweepBlocks;
using sweep_frame::SweepBytes;

std::size_t FindCellEndsPortable(std::string_view line, std::size_t needed, CellEnds& ends) {
  return SearchCellEnds(line, needed, ends,
                        [](const char*, std::size_t, CellSlots&) { return std::size_t{0}; });
}

std::size_t FindLineEndAndCellsPortable(const char* line, std::size_t from, std::size_t size,
                                        CellSlots& slots) {
  return SweepBytes(line, from, size, slots, FindLineEndBytePortable);
}

std::size_t FindLineEndAndCellsCountingPortable(const char* line, std::size_t from,
                                                std::size_t size, CellSlots& slots,
                                                std::uint64_t& tabs) {
  return SweepBytes(line, from, size, slots, CountingSearch{tabs});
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
  return SweepBlocks(line, from, size, slots, Masks64Sse2, FindLineEndByteSse2, RecordTabs,
                     FindLineEndBytePortable);
}

std::size_t FindLineEndAndCellsCountingSse2(const char* line, std::size_t from, std::size_t size,
                                            CellSlots& slots, std::uint64_t& tabs) {
  return SweepBlocks(line, from, size, slots, Masks64Sse2, CountingSearch{tabs}, RecordTabs,
                     CountingSearch{tabs});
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

namespace {

template <typename Search>
std::size_t SweepWords(const char* line, std::size_t from, std::size_t size, CellSlots& slots,
                       Search search) {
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
  return SweepBytes(line, at, size, slots, search);
}

}  // namespace

std::size_t FindLineEndAndCellsWords(const char* line, std::size_t from, std::size_t size,
                                     CellSlots& slots) {
  return SweepWords(line, from, size, slots, FindLineEndBytePortable);
}

std::size_t FindLineEndAndCellsCountingWords(const char* line, std::size_t from, std::size_t size,
                                             CellSlots& slots, std::uint64_t& tabs) {
  return SweepWords(line, from, size, slots, CountingSearch{tabs});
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
using CountingSweepForm = std::size_t (*)(const char*, std::size_t, std::size_t, CellSlots&,
                                          std::uint64_t&);

// A form of the sweep, without and with the count of TABs.
struct SweepForms {
  SweepForm plain;
  CountingSweepForm counting;
};

// The forms of the sweep this processor runs, chosen once at the start.
SweepForms ChosenSweeps() {
#if defined(__x86_64__)
  __builtin_cpu_init();  // may run before the constructors that would do it
  if (ProcessorCanRunAvx512Sweep()) {
    return {FindLineEndAndCellsAvx512, FindLineEndAndCellsCountingAvx512};
  }
  if (ProcessorCanRunAvx2Sweep()) return {FindLineEndAndCellsAvx2, FindLineEndAndCellsCountingAvx2};
  return {FindLineEndAndCellsSse2, FindLineEndAndCellsCountingSse2};
#elif defined(__SSE2__)
  return {FindLineEndAndCellsSse2, FindLineEndAndCellsCountingSse2};
#elif defined(__aarch64__)
  return {FindLineEndAndCellsWords, FindLineEndAndCellsCountingWords};
#else
  return {FindLineEndAndCellsPortable, FindLineEndAndCellsCountingPortable};
#endif
}

const SweepForms kChosenSweeps = ChosenSweeps();

}  // namespace

std::size_t FindLineEndAndCells(const char* line, std::size_t from, std::size_t size,
                                CellSlots& slots) {
  return kChosenSweeps.plain(line, from, size, slots);
}

std::size_t FindLineEndAndCellsCounting(const char* line, std::size_t from, std::size_t size,
                                        CellSlots& slots, std::uint64_t& tabs) {
  return kChosenSweeps.counting(line, from, size, slots, tabs);
}
