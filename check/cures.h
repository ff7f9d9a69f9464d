// What to write instead of a control value that a run refuses: the cure
// shown beside the program's own words.
#pragma once

#include <optional>
#include <string>

#include "check/column_typos.h"
#include "control/control_reader.h"

// The cure for `problem` of `reading`, by the control line it is about
// (problem.index), the column list held against `header`; nothing for a
// problem of no one line or of an empty one, and when there is nothing
// better to say than the program's words.
std::optional<std::string> CureOf(const ControlReading& reading, const ControlProblem& problem,
                                  const ColumnHeader& header);
