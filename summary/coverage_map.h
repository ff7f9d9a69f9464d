// The coverage map: for each output column a row of one character a month
// of the period (a quarter where the months do not fit), under a ruler of
// the years, each telling the share of the cells present.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "summary/cell_figures.h"

// Console columns a line of the map takes at most.
inline constexpr std::size_t kMapWidth = 79;

// The character of a share of `present` cells of `hours`: full, 90 % to
// under full, 50 % to under 90 %, above 0 to under 50 %, none (a blank); the
// blocks of UTF-8 with `blocks`, else # + - . and a blank.
std::string ShareCharacter(std::uint64_t present, std::uint64_t hours, bool blocks);

// The lines of the map of `figures` for output columns `columns` (their
// numbers in the data lines) named by `names`, each at most kMapWidth
// console columns; none for a period without an hour.
std::vector<std::string> CoverageMap(const PeriodFigures& figures,
                                     const std::vector<std::int32_t>& columns,
                                     const std::vector<std::string>& names, bool blocks);
