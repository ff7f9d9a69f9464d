// Whether the job is done: the output that a run stops over holds the
// complete extract of this job, as a run leaves it after a success.
#pragma once

#include <cstdint>
#include <string_view>

#include "check/read_only_files.h"
#include "control/settings.h"

// True when the existing output of `settings` is a regular file that holds
// the first line a run writes from `header` (the first year's header as a
// run keeps it), then `hours` lines more, and nothing after their last line
// end. Read once in blocks, no further than it shows; any failure to open
// or read it is a false.
bool HoldsCompleteExtract(ReadOnlyFiles& files, const ExtractionSettings& settings,
                          std::string_view header, std::uint64_t hours);
