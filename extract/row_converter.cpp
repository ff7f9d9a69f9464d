#include "extract/row_converter.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::string_view kMissingCell = "-99";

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
  cells.picked.resize(settings.columns.size());
  for (std::int32_t column : settings.columns) {
    if (column >= 1 && column <= RowCells::kMaxCells && column > cells.wanted) {
      cells.wanted = column;
    }
  }
  return cells;
}

void ConvertRow(std::string_view line, const ExtractionSettings& settings, RowCells& cells,
                std::string& output) {
  SplitCells(line, cells);
  const std::int32_t count = settings.columnCount;
  const std::string_view missing = settings.missingCode;
  // Cells picked in order; missing and out-of-range ones resolved once.
  std::size_t length = count > 0 ? static_cast<std::size_t>(count - 1) : 0;
  std::string_view* picked = cells.picked.data();
  if (cells.picked.size() < static_cast<std::size_t>(count)) {
    cells.picked.resize(static_cast<std::size_t>(count));
    picked = cells.picked.data();
  }
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t column = settings.columns[static_cast<std::size_t>(i)];
    std::string_view cell;
    if (column >= 1 && column <= cells.wanted) cell = cells.cell[static_cast<std::size_t>(column)];
    if (cell == kMissingCell) cell = missing;
    picked[i] = cell;
    length += cell.size();
  }
  // One resize, then plain copies into the reused output text.
  output.resize(length);
  char* out = output.data();
  for (std::int32_t i = 0; i < count; ++i) {
    if (i > 0) *out++ = settings.delimiter;
    std::memcpy(out, picked[i].data(), picked[i].size());
    out += picked[i].size();
  }
}
