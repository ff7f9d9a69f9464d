// What the output cells of the period hold, column by column: how many are
// missing (-99, or absent from a short line or past a file's end), which
// are no number, the range of the numbers, the longest run of missing hours
// and the present cells of each month. Noted in the one pass of the data
// scan, with no allocation for a cell.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "textio/data_layout.h"

// An hour of the period: its year and its hour of that year, from 1 for
// 1 January, 00:00 (the line after the header).
struct HourPlace {
  std::int32_t year = 0;
  std::uint64_t hour = 0;
};

// "YYYY-MM-DD HH:00" of `place`, by the calendar of the dates.
std::string HourShown(HourPlace place);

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
  // The longest run of missing hours, and the one going on.
  std::uint64_t longestGap = 0;
  HourPlace gapFirst;
  HourPlace gapLast;
  std::uint64_t run = 0;
  HourPlace runFirst;
  HourPlace runLast;
  std::vector<std::uint32_t> presentByMonth;  // from the period's first month
};

// The figures of all output columns over the period.
struct PeriodFigures {
  bool full = false;  // with the figures of the summary, not only the missing cells
  std::int32_t firstYear = 0;
  std::uint32_t firstMonth = 1;             // of firstYear: where the months count from
  std::uint64_t hoursNoted = 0;             // hours of the period read, for each column
  std::vector<std::uint32_t> hoursByMonth;  // of the period, read or not
  std::vector<ColumnFigures> columns;
  std::string scratch;  // the text of a number too large for a direct reading
};

// Figures for `columns` output columns over the period from hour `first`
// to hour `last` (not before it); `full` for the summary's.
PeriodFigures StartFigures(std::size_t columns, bool full, HourPlace first, HourPlace last);

// The month of the period (from 0) that hour `place` lies in.
std::size_t MonthIndex(const PeriodFigures& figures, HourPlace place);

// True when `cell` is a number: an optional sign, digits with at most one
// "." among or after them, and an optional exponent (e or E, an optional
// sign, digits).
bool IsNumber(std::string_view cell);

// Ends the run of missing hours of `column` that goes on, keeping the
// first longest.
void EndGap(ColumnFigures& column);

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
  const char* const first = at;
  for (; at != end && *at >= '0' && *at <= '9'; ++at, ++digits) {
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(*at - '0');
  }
  if (at == first) return false;
  if (at != end && *at == '.') {
    for (++at; at != end && *at >= '0' && *at <= '9'; ++at, ++digits, ++fraction) {
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(*at - '0');
    }
  }
  if (at != end || digits > 15) return false;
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

// A missing hour of `column`: the run of missing hours goes on.
inline void NoteMissing(ColumnFigures& column, HourPlace place) {
  if (column.run++ == 0) column.runFirst = place;
  column.runLast = place;
}

// Notes the cell of output column `column` (from 0) at `place`, in month
// `month` of the period. Inline: it runs for every cell of the period.
inline void NoteCell(PeriodFigures& figures, std::size_t index, std::string_view cell,
                     HourPlace place, std::size_t month) {
  ColumnFigures& column = figures.columns[index];
  if (IsMissingCell(cell)) {
    ++column.minus99;
    NoteMissing(column, place);
    return;
  }
  if (column.run > 0) EndGap(column);
  ++column.presentByMonth[month];
  if (figures.full) NoteValue(figures, column, cell, place);
}

// Notes that output column `column` has no cell at `place`.
void NoteAbsent(PeriodFigures& figures, std::size_t column, HourPlace place);

// Notes hours `first` to `last` of `year`, a data file's end lies before
// them: every column's cell is absent.
void NoteAbsentHours(PeriodFigures& figures, std::int32_t year, std::uint64_t first,
                     std::uint64_t last);

// Ends the runs of missing hours going on: at the period's end, or at a year
// that was not read.
void EndGaps(PeriodFigures& figures);
