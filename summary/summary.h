// The figures of the output columns in lines to show: a missing share in
// the columns table, and with --summary a block of figures for each
// column.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "summary/cell_figures.h"

// A name from a header as a line shows it (Outside), within `columns`
// console columns: a longer one cut before the character that would not
// fit in `columns` less 3, with "..." after it.
std::string NameShown(std::string_view name, std::size_t columns);

// "2.1 % missing" of output column `column` (from 0): its cells -99 or
// absent over the hours read; "< 0.1" and "> 99.9" where a few cells would
// round to none or to all.
std::string MissingShare(const PeriodFigures& figures, std::size_t column);

// The row of the columns table `row` with the missing share of output
// column `column` after it, at a fixed console column where the name is
// short.
std::string WithMissingShare(const std::string& row, const PeriodFigures& figures,
                             std::size_t column);

// The figures of each output column of `columns` (their numbers in the data
// lines), named by `names` (the first year's header; a column past it has
// none): counts, the first cell that is no number, the range and the longest
// gap, each line within 79 columns. The lines to show, in order.
std::vector<std::string> ColumnFigureLines(const PeriodFigures& figures,
                                           const std::vector<std::int32_t>& columns,
                                           const std::vector<std::string>& names);
