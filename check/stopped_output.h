// What a run leaves of its output when it stops over a first day that is no
// calendar date: it has converted the first year's header line by then.
#pragma once

#include <cstdint>
#include <string_view>

#include "control/settings.h"

// The bytes of the output that such a run leaves, `header` being the first
// year's header line: found by the program's own walk (RunExtraction) over
// a first data file that holds that line and an output that only counts
// what reaches it, stopped where the walk stops. 0 when the first day is a
// date, over which no run stops.
std::uint64_t OutputLeftAtFirstDayStop(const ExtractionSettings& settings, std::string_view header);
