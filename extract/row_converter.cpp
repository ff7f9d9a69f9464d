#include "extract/row_converter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// x86-64 processors since about 2013 count and find bits in one instruction
// each (POPCNT, BMI1); the splitter has a form for them, picked at run time.
#if defined(__x86_64__) && defined(__GNUC__)
#define VANTRIMOLEKS_FAST_BITS 1
#endif

namespace {

// Bytes copied at once for a short cell.
constexpr std::size_t kCopyStep = 16;

// The first four bytes of a cell read as one number, in the processor's own
// byte order: kMissingHead for "-99", masked by kThreeBytes.
constexpr std::uint32_t FourBytes(char a, char b, char c, char d) {
  return std::bit_cast<std::uint32_t>(std::array<char, 4>{a, b, c, d});
}
constexpr std::uint32_t kMissingHead = FourBytes('-', '9', '9', 0);
constexpr std::uint32_t kThreeBytes = FourBytes('\xff', '\xff', '\xff', 0);

bool IsMissing(const char* cell, std::size_t size) {
  return size == 3 && cell[0] == '-' && cell[1] == '9' && cell[2] == '9';
}

#if defined(__SSE2__)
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

// Records the TAB of every bit of `mask` (bit n: the byte at `at + n`) after
// `slot`, and returns the slot of the last one. With the processor's own bit
// counting, the TABs are taken eight at a time without a check, into the
// spare room past the cells wanted; otherwise one by one.
template <bool kFastBits>
inline std::size_t* RecordTabs(std::uint64_t mask, std::size_t at, std::size_t* slot) {
  if constexpr (kFastBits) {
    const int count = std::popcount(mask);
    std::size_t* out = slot + 1;
    for (int done = 0; done < count; done += 8, out += 8) {
      for (int k = 0; k < 8; ++k) {
        out[k] = at + static_cast<unsigned>(std::countr_zero(mask));
        mask &= mask - 1;
        // Hides the mask from the compiler, which would otherwise branch
        // out when it runs empty and so lose the point of taking eight.
        __asm__("" : "+r"(mask));
      }
    }
    return slot + count;
  } else {
    for (; mask != 0; mask &= mask - 1) *++slot = at + static_cast<unsigned>(__builtin_ctzll(mask));
    return slot;
  }
}

// Finds the TABs that end cells 1 to cells.wanted and stops after the block
// that holds the last of them, so the rest of a long line is never looked
// at. Blocks of 64 and 16 bytes are compared at once where the processor can
// do so; every TAB of a block is recorded, into the spare room after the
// wanted cells.
template <bool kFastBits>
inline void SplitCellsWith(std::string_view line, RowCells& cells) {
  const char* base = line.data();
  const std::size_t size = line.size();
  std::size_t* const first = cells.cellEnd.data();
  std::size_t* const last = first + cells.wanted;
  std::size_t* slot = first;  // cellEnd of the last cell ended
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i + 64 <= size && slot < last; i += 64) {
    slot = RecordTabs<kFastBits>(TabMask64(base + i), i, slot);
  }
  for (; i + 16 <= size && slot < last; i += 16) {
    slot = RecordTabs<kFastBits>(TabMask16(base + i), i, slot);
  }
#endif
  for (; i < size && slot < last; ++i) {
    if (base[i] == '\t') *++slot = i;
  }
  if (slot < last) *++slot = size;  // the last cell runs to the end of the line
  cells.found = static_cast<int>(std::min(slot, last) - first);
}

void SplitCells(std::string_view line, RowCells& cells) { SplitCellsWith<false>(line, cells); }

#if defined(VANTRIMOLEKS_FAST_BITS)
__attribute__((target("popcnt,bmi"))) void SplitCellsFastBits(std::string_view line,
                                                                RowCells& cells) {
  SplitCellsWith<true>(line, cells);
}
#else
// Never chosen: ProcessorHasFastBits is false where this form is missing.
void SplitCellsFastBits(std::string_view line, RowCells& cells) { SplitCells(line, cells); }
#endif

// Appends the picked cells, each after a delimiter, at `out`. Unless
// `checked`, the caller has made sure that the output has room for the
// longest possible result.
template <bool checked>
char* AppendPickedCells(std::string_view line, const ExtractionSettings& settings,
                        RowCells& cells, char* out) {
  const char* base = line.data();
  // Cells starting before this offset have kCopyStep bytes of line after them.
  const std::size_t wideStarts = line.size() >= kCopyStep ? line.size() - kCopyStep + 1 : 0;
  const char* missingCode = cells.missingCode.data();
  const std::size_t missingSize = settings.missingCode.size();
  const std::size_t* cellEnd = cells.cellEnd.data();
  const int found = cells.found;
  const char delimiter = settings.delimiter;
  for (int column : cells.picks) {
    const char* cell = missingCode;  // any kCopyStep readable bytes do for an empty cell
    std::size_t size = 0;
    bool wide = true;  // kCopyStep bytes may be read from `cell`
    if (column <= found) {
      std::size_t start = cellEnd[column - 1] + 1;
      cell = base + start;
      size = cellEnd[column] - start;
      wide = start < wideStarts;
      if (IsMissing(cell, size)) {
        cell = missingCode;
        size = missingSize;
        wide = true;
      }
    }
    if constexpr (checked) {
      // Room for the delimiter, the cell and one wide step past it.
      std::size_t used = static_cast<std::size_t>(out - cells.output.data());
      if (cells.output.size() - used < size + 1 + kCopyStep) {
        cells.output.resize(2 * (used + size + 1 + kCopyStep));
        out = cells.output.data() + used;
      }
    }
    *out++ = delimiter;
    // A short cell is copied in one fixed-size step, which needs no call; the
    // bytes past the cell are overwritten by what follows.
    if (size <= kCopyStep && wide) {
      std::memcpy(out, cell, kCopyStep);
    } else {
      std::memcpy(out, cell, size);
    }
    out += size;
  }
  return out;
}

// Appends the picked cells, each after a delimiter, at `out`, for the usual
// line: every picked cell is in the line and has kCopyStep readable bytes
// from its start, and the output has room for the longest possible result.
char* AppendPresentCells(std::string_view line, const ExtractionSettings& settings,
                         const RowCells& cells, char* out) {
  const char* base = line.data();
  const std::size_t* cellEnd = cells.cellEnd.data();
  const char delimiter = settings.delimiter;
  for (int column : cells.picks) {
    std::size_t start = cellEnd[column - 1] + 1;
    std::size_t size = cellEnd[column] - start;
    const char* cell = base + start;
    *out++ = delimiter;
    // Cells of three bytes are common ("5.8"), so the test for "-99" is
    // made without a branch on the size: one branch, rarely taken.
    std::uint32_t head;
    std::memcpy(&head, cell, sizeof head);
    if ((size == 3) & ((head & kThreeBytes) == kMissingHead)) [[unlikely]] {
      std::memcpy(out, cells.missingCode.data(), settings.missingCode.size());
      out += settings.missingCode.size();
      continue;
    }
    // A short cell is copied in one fixed-size step; the bytes past it are
    // overwritten by what follows.
    std::memcpy(out, cell, kCopyStep);
    if (size > kCopyStep) [[unlikely]] std::memcpy(out, cell, size);
    out += size;
  }
  return out;
}

// Output lines up to this size are made without a check per cell.
constexpr std::size_t kUncheckedOutputLimit = std::size_t{1} << 20;

}  // namespace

RowCells PrepareRowCells(const ExtractionSettings& settings) {
  RowCells cells;
  cells.cellEnd[0] = static_cast<std::size_t>(-1);
  for (std::int32_t column : settings.columns) {
    bool inRange = column >= 1 && column <= RowCells::kMaxCells;
    cells.picks.push_back(inRange ? column : RowCells::kNoCell);
    if (inRange && column > cells.wanted) cells.wanted = column;
    if (!inRange) cells.allInRange = false;
  }
  cells.missingCode.assign(settings.missingCode.begin(), settings.missingCode.end());
  cells.missingCode.resize(settings.missingCode.size() + kCopyStep);
  cells.output.resize(4096);
  cells.fastBits = ProcessorHasFastBits();
  return cells;
}

bool ProcessorHasFastBits() {
#if defined(VANTRIMOLEKS_FAST_BITS)
  return __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi");
#else
  return false;
#endif
}

std::string_view ConvertRow(std::string_view line, const ExtractionSettings& settings,
                            RowCells& cells) {
  if (cells.fastBits) {
    SplitCellsFastBits(line, cells);
  } else {
    SplitCells(line, cells);
  }
  // No cell is longer than the line or the missing code.
  std::size_t longest = std::max(line.size(), settings.missingCode.size());
  std::size_t bound = cells.picks.size() * (longest + 1) + kCopyStep;
  char* out;
  if (bound <= kUncheckedOutputLimit) {
    if (cells.output.size() < bound) cells.output.resize(bound);
    // Cells start in the order of their numbers, so when the highest one
    // wanted is in the line with kCopyStep bytes after its start, so is
    // every picked cell.
    const int wanted = cells.wanted;
    if (cells.allInRange && wanted > 0 && cells.found == wanted &&
        cells.cellEnd[static_cast<std::size_t>(wanted) - 1] + 1 + kCopyStep <= line.size()) {
      out = AppendPresentCells(line, settings, cells, cells.output.data());
    } else {
      out = AppendPickedCells<false>(line, settings, cells, cells.output.data());
    }
  } else {
    out = AppendPickedCells<true>(line, settings, cells, cells.output.data());
  }
  // Every cell went in after a delimiter; the first one is not part of the line.
  char* begin = cells.output.data();
  if (out == begin) return std::string_view(begin, 0);  // no columns: an empty line
  return std::string_view(begin + 1, static_cast<std::size_t>(out - begin - 1));
}
