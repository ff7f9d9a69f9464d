// What a run writes first into its output: the first year's header line,
// converted; and what it leaves of its output when it stops over a first
// day that is no calendar date, by which time it has converted that line.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "control/settings.h"

// The bytes of the output that such a run leaves, `header` being the first
// year's header line: found by the program's own walk (RunExtraction) over
// a first data file that holds that line and an output that only counts
// what reaches it, stopped where the walk stops. 0 when the first day is a
// date, over which no run stops.
std::uint64_t OutputLeftAtFirstDayStop(const ExtractionSettings& settings, std::string_view header);

// Hands the bytes of the output's first line, with its CR LF, to `take` in
// order as a run writes them from the first year's header line `header`
// (its part that a run keeps): through the program's own converter and
// writer, so that no more than a block is held at once.
void WriteOutputHeader(const ExtractionSettings& settings, std::string_view header,
                       const std::function<void(std::string_view)>& take);
