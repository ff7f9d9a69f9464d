// The coverage map: for each output column a row of one character a day,
// a week (Monday to Sunday), a month or a quarter of the period, under a
// ruler of the years and the months, each telling how much of the unit's
// cells are present, and marking a unit that holds a gap of a day or more.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "summary/cell_figures.h"
#include "summary/period_hours.h"

// Console columns a line of the map takes at most, and the characters of a
// row beside its label.
inline constexpr std::size_t kMapWidth = 79;
inline constexpr std::size_t kMapCells = 59;

// The length of a gap that marks the unit it lies in, whatever the unit's
// share: a scattered loss and an outage can leave a month the same share.
inline constexpr std::uint64_t kMarkedGapHours = 24;

// What a unit holds, each class with a character of its own.
enum class Coverage {
  kAll,     // every cell present
  kNearly,  // 99 % to under 100 %
  kMost,    // 90 % to under 99 %
  kHalf,    // 50 % to under 90 %
  kSome,    // above 0 to under 50 %
  kNone,    // no cell present
  kGap,     // a gap of kMarkedGapHours or more, and some cells present
};

// The class of a unit of `hours` hours with `present` cells present, and
// with a gap of kMarkedGapHours or more in it or not.
Coverage CoverageOf(std::uint64_t present, std::uint64_t hours, bool gap);

// The character of `coverage`: with `blocks` one that the console fonts of
// Windows (Consolas, Lucida Console, the raster fonts of code pages 437
// and 850) draw, as UTF-8 (full block, dark shade, lower half block, light
// shade, middle dot, blank, !); else ASCII (# = + - . blank !).
std::string CoverageCharacter(Coverage coverage, bool blocks);

// The units the map of the period takes in `unit`.
std::size_t UnitCount(const HoursOfPeriod& period, MapUnit unit);

// The finest unit whose units fit beside the labels: days, weeks, months,
// then quarters (eleven years are 44).
MapUnit FinestUnitThatFits(const HoursOfPeriod& period);

// The lines of the map of `figures` (with the summary's figures) in units
// of `unit`, which fit, for output columns `columns` (their numbers in the
// data lines) named by `names`, each at most kMapWidth console columns:
// its title, its legend, its ruler and a row each; none for a period
// without an hour.
std::vector<std::string> CoverageMap(const PeriodFigures& figures,
                                     const std::vector<std::int32_t>& columns,
                                     const std::vector<std::string>& names, MapUnit unit,
                                     bool blocks);

// "    5 T_air_2m      ": a row's label, output column `column` and its
// name cut or padded to the 20 console columns before the map's cells.
std::string RowLabel(std::int32_t column, const std::vector<std::string>& names);
inline constexpr std::size_t kLabelWidth = kMapWidth - kMapCells;
