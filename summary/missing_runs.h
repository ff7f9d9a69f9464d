// The runs of missing hours of an output column, read from the bits of its
// missing hours: a run goes on across a year's end, and ends at an hour
// that is present or was not read (its data file was missing or could not
// be read).
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "summary/cell_figures.h"

// A run of missing hours.
struct MissingRun {
  std::uint64_t first = 0;  // its first hour, an index of the period
  std::uint64_t length = 0;
  bool afterUnread = false;   // the hour before it was not read
  bool beforeUnread = false;  // the hour after it was not read
};

// Calls `each` with every run of missing hours of `column` (with the
// summary's figures), in time order. A word of 64 hours at a time: where a
// run begins or ends is where a bit differs from the one before.
template <typename Each>
void ForEachRun(const PeriodFigures& figures, const ColumnFigures& column, Each each) {
  const std::uint64_t* missing = figures.missing.data() + column.missingFrom;
  const std::uint64_t end = figures.period.count;
  std::uint64_t first = 0;
  std::uint64_t before = 0;  // the last bit of the word before
  auto ended = [&](std::uint64_t after) {
    each(MissingRun{first, after - first, first > 0 && !IsNotedHour(figures, first - 1),
                    after < end && !IsNotedHour(figures, after)});
  };
  for (std::size_t word = 0; word < figures.words; ++word) {
    const std::uint64_t bits = missing[word];
    for (std::uint64_t edges = bits ^ ((bits << 1) | before); edges != 0; edges &= edges - 1) {
      const auto bit = static_cast<unsigned>(std::countr_zero(edges));
      const std::uint64_t at = word * 64 + bit;
      if ((bits >> bit) & 1) {
        first = at;
      } else {
        ended(at);
      }
    }
    before = bits >> 63;
  }
  if (before != 0) ended(end);  // a run to the period's end, at a word's end
}

// The missing hours of `column` in each of the spans of the period that
// begin at `starts` (indices of the period, in order; the last runs to the
// period's end, and the hours before the first are in none), and whether a
// run of `longHours` or more lies in it, or partly in it.
struct SpanMissing {
  std::uint64_t missing = 0;
  bool longRun = false;
};
std::vector<SpanMissing> MissingInSpans(const PeriodFigures& figures, const ColumnFigures& column,
                                        const std::vector<std::uint64_t>& starts,
                                        std::uint64_t longHours);

// The hours read in each of those spans.
std::vector<std::uint64_t> NotedInSpans(const PeriodFigures& figures,
                                        const std::vector<std::uint64_t>& starts);

// How many runs are shown without a list: the longest five.
inline constexpr std::size_t kLongestRuns = 5;

// What the summary tells of the runs of a column without a list.
struct RunsFigures {
  std::uint64_t runs = 0;      // all of them
  std::uint64_t longRuns = 0;  // of at least the hours asked
  // The longest kLongestRuns, the longest first, of equal ones the earlier.
  std::vector<MissingRun> longest;
};

// The runs of `column`, those of at least `hours` hours counted apart.
RunsFigures RunsOf(const PeriodFigures& figures, const ColumnFigures& column, std::uint64_t hours);
