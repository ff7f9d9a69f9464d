// What to write instead of a control value that a run refuses: the cure
// shown beside the program's own words.
#pragma once

#include <optional>
#include <string>

#include "check/column_typos.h"
#include "control/control_reader.h"

// The cure for `problem` of `reading`, the column list held against
// `header`; nothing when there is nothing better to say than the program's
// words.
std::optional<std::string> CureOf(const ControlReading& reading, const ControlProblem& problem,
                                  const ColumnHeader& header);
