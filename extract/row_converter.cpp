#include "extract/row_converter.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::string_view kMissingCell = "-99";
// Bytes copied at once for a short cell.
constexpr std::size_t kCopyStep = 16;

// Splits `line` at TABs into cells 1 to cells.wanted and stops there, so the
// rest of a long line is never looked at. Sixteen bytes at a time where the
// processor can compare them at once.
void SplitCells(std::string_view line, RowCells& cells) {
  const int wanted = cells.wanted;
  if (wanted == 0) return;
  const char* base = line.data();
  const std::size_t size = line.size();
  std::size_t start = 0;  // first byte of cell k
  std::size_t i = 0;
  int k = 1;
#if defined(__SSE2__)
  const __m128i tab = _mm_set1_epi8('\t');
  for (; i + 16 <= size; i += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i));
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, tab)));
    while (mask != 0) {
      std::size_t at = i + static_cast<std::size_t>(std::countr_zero(mask));
      cells.cell[static_cast<std::size_t>(k)] = std::string_view(base + start, at - start);
      start = at + 1;
      if (++k > wanted) return;
      mask &= mask - 1;
    }
  }
#endif
  for (; i < size; ++i) {
    if (base[i] != '\t') continue;
    cells.cell[static_cast<std::size_t>(k)] = std::string_view(base + start, i - start);
    start = i + 1;
    if (++k > wanted) return;
  }
  cells.cell[static_cast<std::size_t>(k)] = std::string_view(base + start, size - start);
  while (++k <= wanted) cells.cell[static_cast<std::size_t>(k)] = std::string_view();
}

}  // namespace

RowCells PrepareRowCells(const ExtractionSettings& settings) {
  RowCells cells;
  cells.wanted = 0;
  for (std::int32_t column : settings.columns) {
    if (column >= 1 && column <= RowCells::kMaxCells && column > cells.wanted) {
      cells.wanted = column;
    }
  }
  cells.missingCode.assign(settings.missingCode.begin(), settings.missingCode.end());
  cells.missingCode.resize(settings.missingCode.size() + kCopyStep);
  cells.output.resize(4096);
  return cells;
}

std::string_view ConvertRow(std::string_view line, const ExtractionSettings& settings,
                            RowCells& cells) {
  SplitCells(line, cells);
  const std::string_view missing(cells.missingCode.data(), settings.missingCode.size());
  const char* lineEnd = line.data() + line.size();
  std::size_t length = 0;
  for (std::int32_t i = 0; i < settings.columnCount; ++i) {
    std::int32_t column = settings.columns[static_cast<std::size_t>(i)];
    std::string_view cell;
    if (column >= 1 && column <= cells.wanted) cell = cells.cell[static_cast<std::size_t>(column)];
    bool fromLine = true;
    if (cell == kMissingCell) {
      cell = missing;
      fromLine = false;
    }
    // Room for the delimiter, the cell and one wide step past it.
    if (length + cell.size() + 1 + kCopyStep > cells.output.size()) {
      cells.output.resize(2 * (length + cell.size() + 1 + kCopyStep));
    }
    char* out = cells.output.data() + length;
    if (i > 0) {
      *out++ = settings.delimiter;
      ++length;
    }
    // Short cells are copied in one fixed-size step, which needs no call; the
    // bytes past the cell are overwritten by what follows.
    if (cell.empty()) continue;
    bool stepFits = !fromLine || static_cast<std::size_t>(lineEnd - cell.data()) >= kCopyStep;
    if (cell.size() <= kCopyStep && stepFits) {
      std::memcpy(out, cell.data(), kCopyStep);
    } else {
      std::memcpy(out, cell.data(), cell.size());
    }
    length += cell.size();
  }
  return std::string_view(cells.output.data(), length);
}
