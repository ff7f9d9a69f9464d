// The figures by year: for each output column the missing share of each
// year's hours in the period, in blocks of years that fit 79 columns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "summary/cell_figures.h"

// Years of a block of the table: a row's label and eight cells of 7
// columns fit in 79.
inline constexpr std::size_t kYearsABlock = 8;

// The lines of the table of `figures` (with the summary's figures) for
// output columns `columns` (their numbers in the data lines) named by
// `names`: a title, then for each block of years a line of the years and a
// row a column, each cell the missing share of the hours of that year in
// the period that were read, or "-" where none was; a note on "-" where
// one stands. None for a period without an hour.
std::vector<std::string> YearTable(const PeriodFigures& figures,
                                   const std::vector<std::int32_t>& columns,
                                   const std::vector<std::string>& names);
