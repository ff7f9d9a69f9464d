// What the output cells of the period hold, column by column: how many are
// missing (-99, absent from a short line or past a file's end, or empty),
// which are no number, the range of the numbers, and which hours of the
// period are missing. Noted in the one pass of the data scan, with no
// allocation for a cell: a missing cell sets a bit of its hour, and the
// gaps, the map and the figures by year are read from the bits at the end.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "summary/period_hours.h"
#include "textio/data_layout.h"

// An hour of the period as a bit: word `word` of a bitmap of the period's
// hours, bit `bit` of that word.
struct PeriodHour {
  std::size_t word = 0;
  std::uint64_t bit = 0;
};

// A number's value as its text gives it, for numbers that a double cannot
// hold (past its range, or too close to 0): its sign, its significant
// digits (up to kExactDigits of them, without leading or trailing zeros)
// and the power of ten that puts them after the point: 0.D times 10^power.
struct ExactNumber {
  static constexpr std::size_t kExactDigits = 200;
  int sign = 0;  // -1, 0 or 1
  std::string digits;
  std::int64_t power = 0;  // an exponent past 10^17 counts as 10^17
};

// The exact value of `cell`, a number (IsNumber).
ExactNumber ExactOf(std::string_view cell);

// Negative, zero or positive as `left` is below, equal to or above `right`.
int CompareExact(const ExactNumber& left, const ExactNumber& right);

// The figures of one output column.
struct ColumnFigures {
  std::uint64_t minus99 = 0;  // cells "-99", which a run replaces with the code
  std::uint64_t absent = 0;   // cells a short line or a file's end lacks
  std::uint64_t empty = 0;    // empty cells, which a run writes empty
  std::uint64_t texts = 0;    // present cells that are no number
  std::uint64_t numbers = 0;
  HourPlace firstText;
  std::string firstTextCell;
  double smallest = 0;
  double largest = 0;
  HourPlace smallestAt;
  HourPlace largestAt;
  std::string smallestCell;  // as the data file writes it, its first 100 bytes
  std::string largestCell;
  // Where the smallest or the largest is a number beyond a double's range,
  // its exact value, held against another of the same double.
  bool smallestBeyond = false;
  bool largestBeyond = false;
  ExactNumber smallestExact;
  ExactNumber largestExact;
  // Where its bits of missing hours begin in PeriodFigures::missing: output
  // columns of one cell of the line share them.
  std::size_t missingFrom = 0;
};

// The figures of all output columns over the period.
struct PeriodFigures {
  bool full = false;  // with the figures of the summary, not only the missing cells
  HoursOfPeriod period;
  std::uint64_t hoursNoted = 0;  // hours of the period read, for each column
  std::size_t words = 0;         // of a bitmap of the period's hours
  // A bit for each hour of the period that was read (an hour of a data
  // file that was not read is no data, neither present nor missing).
  std::vector<std::uint64_t> noted;
  // For the summary: the bitmaps of the missing hours of each cell of the
  // line that an output column takes, one after the other.
  std::vector<std::uint64_t> missing;
  std::vector<ColumnFigures> columns;
  std::string scratch;  // the text of a number too large for a direct reading
};

// Figures for output columns `columns` (the cells of the line they take)
// over the period from hour `first` to hour `last` (not before it); `full`
// for the summary's, with the bits of their missing hours: as many bitmaps
// as `columns` names cells, so at most kCellsPerLine (12,056 bytes each for
// the eleven years of the data).
PeriodFigures StartFigures(std::span<const std::int32_t> columns, bool full, HourPlace first,
                           HourPlace last);

// The same for `columns` output columns that take a cell each, 1 to
// `columns`.
PeriodFigures StartFigures(std::size_t columns, bool full, HourPlace first, HourPlace last);

// True when `cell` is a number: an optional sign, then digits with an
// optional "." and more digits, or a "." and digits, then an optional
// exponent (e or E, an optional sign, digits). So ".5", "5.", "+3" and
// "1e3" are numbers, and "0x1A", "inf", "nan", "1,5" and "N/A" are not.
bool IsNumber(std::string_view cell);

// Whether output column `column` misses hour `index` of the period (with
// the summary's figures).
inline bool IsMissingHour(const PeriodFigures& figures, const ColumnFigures& column,
                          std::uint64_t index) {
  const std::size_t word = column.missingFrom + static_cast<std::size_t>(index / 64);
  return (figures.missing[word] >> (index % 64)) & 1;
}

// Whether hour `index` of the period was read.
inline bool IsNotedHour(const PeriodFigures& figures, std::uint64_t index) {
  return (figures.noted[static_cast<std::size_t>(index / 64)] >> (index % 64)) & 1;
}

// Reads `cell` as a number of up to 15 digits without an exponent (IsNumber)
// into `value`: false when it has another form. Such a number is exact as an
// integer and is divided once by a power of ten that is exact too, which
// rounds correctly. Inline, with the comparisons of NoteNumber: it runs for
// every cell of the summary.
inline bool ReadPlainNumber(std::string_view cell, double& value) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* at = cell.data();
  const char* const end = at + cell.size();
  const bool negative = at != end && *at == '-';
  if (at != end && (*at == '-' || *at == '+')) ++at;
  std::uint64_t mantissa = 0;
  int digits = 0;
  int fraction = 0;
  for (; at != end && *at >= '0' && *at <= '9'; ++at, ++digits) {
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(*at - '0');
  }
  if (at != end && *at == '.') {
    for (++at; at != end && *at >= '0' && *at <= '9'; ++at, ++digits, ++fraction) {
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(*at - '0');
    }
  }
  if (at != end || digits == 0 || digits > 15) return false;
  const double magnitude = static_cast<double>(mantissa) / kPowers[fraction];
  value = negative ? -magnitude : magnitude;
  return true;
}

// Makes number `value`, written as `cell` at `place`, the smallest or the
// largest of `column`.
void NoteSmallest(ColumnFigures& column, double value, std::string_view cell, HourPlace place);
void NoteLargest(ColumnFigures& column, double value, std::string_view cell, HourPlace place);

// Notes number `value`, written as `cell` at `place`, where its double
// equals the smallest's or the largest's and that one lies beyond a
// double's range: the exact values decide.
void NoteTiedNumber(ColumnFigures& column, double value, std::string_view cell, HourPlace place);

// Notes number `value`, written as `cell` at `place`, in the range of
// `column`, keeping the first smallest and the first largest.
inline void NoteNumber(ColumnFigures& column, double value, std::string_view cell,
                       HourPlace place) {
  const bool first = column.numbers++ == 0;
  if (first || value < column.smallest) {
    NoteSmallest(column, value, cell, place);
  } else if (value == column.smallest && column.smallestBeyond) [[unlikely]] {
    NoteTiedNumber(column, value, cell, place);
  }
  if (first || value > column.largest) {
    NoteLargest(column, value, cell, place);
  } else if (value == column.largest && column.largestBeyond) [[unlikely]] {
    NoteTiedNumber(column, value, cell, place);
  }
}

// Notes a present cell of `column` that ReadPlainNumber does not read: a
// number's value, or the first text.
void NoteOtherValue(PeriodFigures& figures, ColumnFigures& column, std::string_view cell,
                    HourPlace place);

// Notes a present cell of `column` for the summary: a number's value, or
// the first text.
inline void NoteValue(PeriodFigures& figures, ColumnFigures& column, std::string_view cell,
                      HourPlace place) {
  double value = 0;
  if (ReadPlainNumber(cell, value)) {
    NoteNumber(column, value, cell, place);
  } else {
    NoteOtherValue(figures, column, cell, place);
  }
}

// Notes hour `place` of the period as read; the bit of it, for its cells.
// Inline: it runs for every line of the period.
inline PeriodHour NoteHour(PeriodFigures& figures, HourPlace place) {
  const std::uint64_t index = IndexOf(figures.period, place);
  const PeriodHour hour{static_cast<std::size_t>(index / 64), std::uint64_t{1} << (index % 64)};
  figures.noted[hour.word] |= hour.bit;
  ++figures.hoursNoted;
  return hour;
}

// A missing cell of `column` at `hour`.
inline void NoteMissing(PeriodFigures& figures, const ColumnFigures& column, PeriodHour hour) {
  if (figures.full) figures.missing[column.missingFrom + hour.word] |= hour.bit;
}

// Notes the cell of output column `index` (from 0) at `place`, whose bit
// NoteHour gave as `hour`: -99 or empty is missing. Inline: it runs for
// every cell of the period.
inline void NoteCell(PeriodFigures& figures, std::size_t index, std::string_view cell,
                     HourPlace place, PeriodHour hour) {
  ColumnFigures& column = figures.columns[index];
  if (cell.empty()) {
    ++column.empty;
    NoteMissing(figures, column, hour);
  } else if (IsMissingCell(cell)) {
    ++column.minus99;
    NoteMissing(figures, column, hour);
  } else if (figures.full) {
    NoteValue(figures, column, cell, place);
  }
}

// Notes that output column `index` has no cell at `hour`.
inline void NoteAbsent(PeriodFigures& figures, std::size_t index, PeriodHour hour) {
  ColumnFigures& column = figures.columns[index];
  ++column.absent;
  NoteMissing(figures, column, hour);
}

// Notes hours `first` to `last` of `year`, of the period, past a data
// file's end: read, and every column's cell absent.
void NoteAbsentHours(PeriodFigures& figures, std::int32_t year, std::uint64_t first,
                     std::uint64_t last);
