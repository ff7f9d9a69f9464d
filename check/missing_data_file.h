// A data file of the period that is not there, in the data files' section
// of the report.
#pragma once

#include <string>

#include "check/check_state.h"

// Shows that `file`, named `name`, is missing: how a run fails over it, the
// names of the folder near it that may be meant, and a folder here that
// holds it.
void ShowMissingYear(Check& check, const YearFile& file, const std::string& name);
