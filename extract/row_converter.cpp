#include "extract/row_converter.h"

#include <cstring>

namespace {

constexpr std::string_view kMissingCell = "-99";

void SplitCells(std::string_view line, RowCells& cells) {
  const char* from = line.data();
  const char* end = from + line.size();
  int k = 1;
  while (k <= cells.wanted) {
    const char* tab = static_cast<const char*>(std::memchr(from, '\t', end - from));
    if (tab == nullptr) {
      cells.cell[k++] = std::string_view(from, end - from);
      break;
    }
    cells.cell[k++] = std::string_view(from, tab - from);
    from = tab + 1;
  }
  for (; k <= cells.wanted; ++k) cells.cell[k] = std::string_view();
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
  return cells;
}

void ConvertRow(std::string_view line, const ExtractionSettings& settings, RowCells& cells,
                std::string& output) {
  SplitCells(line, cells);
  output.clear();
  for (std::int32_t i = 0; i < settings.columnCount; ++i) {
    if (i > 0) output += settings.delimiter;
    std::int32_t column = settings.columns[i];
    if (column < 1 || column > cells.wanted) continue;
    std::string_view cell = cells.cell[column];
    output += cell == kMissingCell ? std::string_view(settings.missingCode) : cell;
  }
}
