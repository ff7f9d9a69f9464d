#include "summary/cell_figures.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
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

// A number's double lies beyond its range: infinite, or 0 or subnormal
// where the number may not be 0.
bool BeyondRange(double value) { return !std::isfinite(value) || std::fabs(value) < DBL_MIN; }

}  // namespace

ExactNumber ExactOf(std::string_view cell) {
  ExactNumber exact;
  std::size_t at = 0;
  const bool negative = !cell.empty() && cell[0] == '-';
  if (!cell.empty() && (cell[0] == '-' || cell[0] == '+')) ++at;
  std::int64_t pointAfter = 0;  // digits before the point, leading zeros dropped
  bool seenPoint = false;
  for (; at < cell.size() && ((cell[at] >= '0' && cell[at] <= '9') || cell[at] == '.'); ++at) {
    if (cell[at] == '.') {
      seenPoint = true;
      continue;
    }
    if (exact.digits.empty() && cell[at] == '0') {
      if (seenPoint) --pointAfter;  // a zero between the point and the first digit
      continue;
    }
    if (!seenPoint) ++pointAfter;
    if (exact.digits.size() < ExactNumber::kExactDigits) exact.digits += cell[at];
  }
  constexpr std::int64_t kLargestPower = 100000000000000000;  // 10^17
  std::int64_t exponent = 0;
  if (at < cell.size() && (cell[at] == 'e' || cell[at] == 'E')) {
    ++at;
    const bool down = at < cell.size() && cell[at] == '-';
    if (at < cell.size() && (cell[at] == '-' || cell[at] == '+')) ++at;
    for (; at < cell.size(); ++at) {
      exponent = std::min(exponent * 10 + (cell[at] - '0'), kLargestPower);
    }
    if (down) exponent = -exponent;
  }
  while (!exact.digits.empty() && exact.digits.back() == '0') exact.digits.pop_back();
  if (exact.digits.empty()) return {};  // zero, of either sign
  exact.sign = negative ? -1 : 1;
  exact.power = pointAfter + exponent;
  return exact;
}

int CompareExact(const ExactNumber& left, const ExactNumber& right) {
  if (left.sign != right.sign) return left.sign < right.sign ? -1 : 1;
  if (left.sign == 0) return 0;
  int magnitude = left.power != right.power ? (left.power < right.power ? -1 : 1)
                                            : left.digits.compare(right.digits);
  magnitude = magnitude < 0 ? -1 : magnitude > 0 ? 1 : 0;
  return left.sign * magnitude;
}

namespace {

// The exact value of an extreme: kept where it lies beyond a double's
// range, else read from its cell, which is then kept whole or is a zero.
ExactNumber ExtremeExact(bool beyond, const ExactNumber& exact, const std::string& cell) {
  return beyond ? exact : ExactOf(cell);
}

// Notes a number whose double lies beyond its range: where its double
// equals an extreme's, the exact values decide.
void NoteBeyondRange(ColumnFigures& column, double value, std::string_view cell, HourPlace place) {
  const bool first = column.numbers++ == 0;
  const ExactNumber exact = ExactOf(cell);
  if (first || value < column.smallest ||
      (value == column.smallest &&
       CompareExact(exact, ExtremeExact(column.smallestBeyond, column.smallestExact,
                                        column.smallestCell)) < 0)) {
    NoteSmallest(column, value, cell, place);
  }
  if (first || value > column.largest ||
      (value == column.largest &&
       CompareExact(exact, ExtremeExact(column.largestBeyond, column.largestExact,
                                        column.largestCell)) > 0)) {
    NoteLargest(column, value, cell, place);
  }
}

}  // namespace

void NoteTiedNumber(ColumnFigures& column, double value, std::string_view cell, HourPlace place) {
  const ExactNumber exact = ExactOf(cell);
  if (value == column.smallest && column.smallestBeyond &&
      CompareExact(exact, column.smallestExact) < 0) {
    NoteSmallest(column, value, cell, place);
  }
  if (value == column.largest && column.largestBeyond &&
      CompareExact(exact, column.largestExact) > 0) {
    NoteLargest(column, value, cell, place);
  }
}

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
  column.smallestBeyond = BeyondRange(value);
  if (column.smallestBeyond) column.smallestExact = ExactOf(cell);
}

void NoteLargest(ColumnFigures& column, double value, std::string_view cell, HourPlace place) {
  column.largest = value;
  column.largestAt = place;
  column.largestCell.assign(Kept(cell));
  column.largestBeyond = BeyondRange(value);
  if (column.largestBeyond) column.largestExact = ExactOf(cell);
}

void NoteOtherValue(PeriodFigures& figures, ColumnFigures& column, std::string_view cell,
                    HourPlace place) {
  if (IsNumber(cell)) {
    const double value = NumberValue(cell, figures.scratch);
    if (BeyondRange(value)) {
      NoteBeyondRange(column, value, cell, place);
    } else {
      NoteNumber(column, value, cell, place);
    }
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
