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

// The cure for a day that the reader takes but that is no date of the
// calendar, over which a run stops during the walk: the characters in it
// that are no ASCII, or the days of the calendar around it (20090228 and
// 20090301 for 20090229).
std::string CalendarDayCure(std::string_view day);
