// The figures of the output columns in lines to show: a missing share in
// the columns table, and with --summary a block of figures for each
// column, with its gaps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "summary/cell_figures.h"
#include "summary/missing_runs.h"

// A name from a header as a line shows it (Outside), within `columns`
// console columns: a longer one cut before the character that would not
// fit in `columns` less 3, with "..." after it.
std::string NameShown(std::string_view name, std::size_t columns);

// "2.1" for `missing` of `hours` (not 0) in %, to a tenth; "< 0.1" and
// "> 99.9" where a few would round to none or to all.
std::string ShareShown(std::uint64_t missing, std::uint64_t hours);

// "2.1 % missing" of output column `column` (from 0): its cells -99, absent
// or empty over the hours read; "< 0.1" and "> 99.9" where a few cells would
// round to none or to all.
std::string MissingShare(const PeriodFigures& figures, std::size_t column);

// The row of the columns table `row` with the missing share of output
// column `column` after it, at a fixed console column where the name is
// short.
std::string WithMissingShare(const std::string& row, const PeriodFigures& figures,
                             std::size_t column);

// The hours of the gaps that the figures of a column count apart and
// show the longest five of, where no list is asked for.
inline constexpr std::uint64_t kCountedGapHours = 24;

// The figures of output column `index` (from 0), column `column` of the data
// lines, named by `names` (the first year's header; a column past it has
// none): its title, the counts of its missing cells, the first cell that is
// no number, the range, and its gaps: with `listed` 0 the count of those of
// kCountedGapHours or more and the longest five, else every gap of at least
// `listed` hours, in time order. Each line within 79 columns; the lines to
// show, in order.
std::vector<std::string> ColumnFigureLines(const PeriodFigures& figures, std::size_t index,
                                           std::int32_t column,
                                           const std::vector<std::string>& names,
                                           std::uint64_t listed);

// The line of a gap in the figures: its first and last hour and its length,
// and where an hour not read lies before or after it.
std::string GapLine(const PeriodFigures& figures, const MissingRun& run);
