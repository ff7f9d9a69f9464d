#include "summary/cell_figures.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "textio/data_layout.h"

namespace {

// The part of a cell that is kept to be shown: enough for the report, which
// cuts it shorter, and bounded whatever the line holds.
std::string_view Kept(std::string_view cell) { return cell.substr(0, 100); }

// The value of a number (IsNumber); one too large or too small for a double
// is read by strtod, which gives its infinity or 0.
double NumberValue(std::string_view cell, std::string& scratch) {
  std::string_view digits = cell.front() == '+' ? cell.substr(1) : cell;
  double value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error == std::errc() && end == digits.data() + digits.size()) return value;
  scratch.assign(cell);
  return std::strtod(scratch.c_str(), nullptr);
}

// Sets bits `from` to `to` (not it) of the bitmap at `bits`.
void SetBits(std::uint64_t* bits, std::uint64_t from, std::uint64_t to) {
  for (; from < to && from % 64 != 0; ++from) bits[from / 64] |= std::uint64_t{1} << (from % 64);
  for (; from + 64 <= to; from += 64) bits[from / 64] = ~std::uint64_t{0};
  for (; from < to; ++from) bits[from / 64] |= std::uint64_t{1} << (from % 64);
}

}  // namespace

PeriodFigures StartFigures(std::span<const std::int32_t> columns, bool full, HourPlace first,
                           HourPlace last) {
  PeriodFigures figures;
  figures.full = full;
  figures.period = HoursFromTo(first, last);
  figures.words = static_cast<std::size_t>((figures.period.count + 63) / 64);
  figures.noted.assign(figures.words, 0);
  figures.columns.resize(columns.size());
  // One bitmap for each cell taken, in the order of first use.
  std::vector<std::size_t> bitmapOf(static_cast<std::size_t>(kCellsPerLine) + 1, 0);
  std::size_t bitmaps = 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const auto cell = static_cast<std::size_t>(std::clamp(columns[i], 0, kCellsPerLine));
    if (bitmapOf[cell] == 0) bitmapOf[cell] = ++bitmaps;
    figures.columns[i].missingFrom = (bitmapOf[cell] - 1) * figures.words;
  }
  if (full) figures.missing.assign(bitmaps * figures.words, 0);
  return figures;
}

PeriodFigures StartFigures(std::size_t columns, bool full, HourPlace first, HourPlace last) {
  std::vector<std::int32_t> cells(columns);
  for (std::size_t i = 0; i < columns; ++i) cells[i] = static_cast<std::int32_t>(i + 1);
  return StartFigures(cells, full, first, last);
}

bool IsNumber(std::string_view cell) {
  std::size_t at = 0;
  auto digits = [&] {
    std::size_t from = at;
    while (at < cell.size() && cell[at] >= '0' && cell[at] <= '9') ++at;
    return at > from;
  };
  if (at < cell.size() && (cell[at] == '+' || cell[at] == '-')) ++at;
  bool mantissa = digits();
  if (at < cell.size() && cell[at] == '.') {
    ++at;
    mantissa = digits() || mantissa;
  }
  if (!mantissa) return false;
  if (at < cell.size() && (cell[at] == 'e' || cell[at] == 'E')) {
    ++at;
    if (at < cell.size() && (cell[at] == '+' || cell[at] == '-')) ++at;
    if (!digits()) return false;
  }
  return at == cell.size();
}

void NoteSmallest(ColumnFigures& column, double value, std::string_view cell, HourPlace place) {
  column.smallest = value;
  column.smallestAt = place;
  column.smallestCell.assign(Kept(cell));
}

void NoteLargest(ColumnFigures& column, double value, std::string_view cell, HourPlace place) {
  column.largest = value;
  column.largestAt = place;
  column.largestCell.assign(Kept(cell));
}

void NoteOtherValue(PeriodFigures& figures, ColumnFigures& column, std::string_view cell,
                    HourPlace place) {
  if (IsNumber(cell)) {
    NoteNumber(column, NumberValue(cell, figures.scratch), cell, place);
    return;
  }
  if (column.texts++ == 0) {
    column.firstText = place;
    column.firstTextCell.assign(Kept(cell));
  }
}

void NoteAbsentHours(PeriodFigures& figures, std::int32_t year, std::uint64_t first,
                     std::uint64_t last) {
  if (last < first) return;
  const std::uint64_t hours = last - first + 1;
  const std::uint64_t from = IndexOf(figures.period, {year, first});
  figures.hoursNoted += hours;
  SetBits(figures.noted.data(), from, from + hours);
  for (ColumnFigures& column : figures.columns) {
    column.absent += hours;
    if (figures.full) SetBits(figures.missing.data() + column.missingFrom, from, from + hours);
  }
}
