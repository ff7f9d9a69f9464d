// The check before a run: what a run of Vantrimoleks in the working folder
// would do with its control file and data files, read the way the program
// reads them, without creating or changing a file.
#pragma once

#include <optional>
#include <string>

#include "check/options.h"
#include "check/read_only_files.h"
#include "check/report.h"
#include "textio/folder_view.h"

// Fills `report` with the check of the working folder: its files read
// through `files`, its names, their kinds and the place of the output seen
// through `folder`, with the figures of the output cells too for
// options.summary. A failed file operation that ends the check raises an
// IoFailure. Returns the usage error of an option that the period refuses
// (a unit of the map that does not fit), found before any data file is
// read, with the report as it stood.
std::optional<std::string> CheckFolder(ReadOnlyFiles& files, FolderView& folder, Report& report,
                                       const CheckOptions& options = {});

// Checks the working folder, writes the report to standard output and, in a
// console window of its own, waits for ENTER. Returns the exit status: 0
// clean, 1 warnings, 2 errors.
int RunCheck(const CheckOptions& options = {});
