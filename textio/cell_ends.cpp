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
#include "textio/cell_ends.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Where a search stands: the slot of the last cell end found, and the slot
// of the last cell needed.
struct Slots {
  std::size_t* found;
  std::size_t* const last;
  bool Wanted() const { return found < last; }
};

// Records the TAB of every bit of `mask` (bit n: the byte at `at + n`).
inline void RecordTabs(std::uint64_t mask, std::size_t at, Slots& slots) {
  std::size_t* found = slots.found;
  for (; mask != 0; mask &= mask - 1)
    *++found = at + static_cast<std::size_t>(std::countr_zero(mask));
  slots.found = found;
}

// The frame of every form: `wide(base, size, slots)` records the TABs of
// blocks of the line (its `size` bytes at `base`) from its start for as long
// as cells are wanted, and gives the offset where it stopped; the bytes left
// are looked at one by one, and the line's end ends its last cell. Gives the
// count of cells found.
template <typename Wide>
inline std::size_t SearchCellEnds(std::string_view line, std::size_t needed, CellEnds& ends,
                                  Wide wide) {
  ends[0] = static_cast<std::size_t>(-1);
  Slots slots{ends.data(), ends.data() + needed};
  std::size_t at = wide(line.data(), line.size(), slots);
  for (; at < line.size() && slots.Wanted(); ++at) {
    if (line[at] == '\t') *++slots.found = at;
  }
  if (slots.Wanted()) *++slots.found = line.size();
  return static_cast<std::size_t>(std::min(slots.found, slots.last) - ends.data());
}

}  // namespace

std::size_t FindCellEndsPortable(std::string_view line, std::size_t needed, CellEnds& ends) {
  return SearchCellEnds(line, needed, ends,
                        [](const char*, std::size_t, Slots&) { return std::size_t{0}; });
}

#if defined(__SSE2__)

namespace {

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

}  // namespace

std::size_t FindCellEndsSse2(std::string_view line, std::size_t needed, CellEnds& ends) {
  return SearchCellEnds(line, needed, ends, [](const char* base, std::size_t size, Slots& slots) {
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

#endif

#if defined(__aarch64__)

std::size_t FindCellEndsWords(std::string_view line, std::size_t needed, CellEnds& ends) {
  return SearchCellEnds(line, needed, ends, [](const char* base, std::size_t size, Slots& slots) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t kTabs = 0x0909090909090909ULL;
    std::size_t at = 0;
    for (; at + 8 <= size && slots.Wanted(); at += 8) {
      std::uint64_t word;
      std::memcpy(&word, base + at, 8);
      const std::uint64_t x = word ^ kTabs;  // a TAB's byte is 0
      // The top bit of each byte that is 0, without carries between bytes.
      std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);
      for (; zero != 0; zero &= zero - 1) {
        *++slots.found = at + static_cast<std::size_t>(std::countr_zero(zero)) / 8;
      }
    }
    return at;
  });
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
