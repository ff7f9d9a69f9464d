// The sections of the check's report, in the order CheckFolder calls them
// (check_run.h): each reads the state of the check (check_state.h), shows
// its lines and adds its findings to the report.
#pragma once

#include <optional>
#include <string>

#include "check/check_state.h"
#include "summary/cell_figures.h"

// The control file (control_section.cpp): what has its name, and its
// reading into check.reading. False, with the report of why, when nothing
// more can be checked: no control file, or one in an encoding that a run
// does not read as meant.
bool FindControlFile(Check& check);

// Reads each data file of the period once, the first year's first, into
// check.years, noting the output cells into check.figures where they are
// known (data_files_section.cpp).
void ScanYears(Check& check);

// Whether the job is done: the one problem a run stops with is a taken
// output name, and the output holds this job's complete extract, as a
// successful run leaves it (done_job.cpp).
void FindDoneJob(Check& check);

// The control file's line and every problem a run stops with, with its
// cure, and a shift of its lines. False when it has no control block
// (control_section.cpp).
bool CheckControlFile(Check& check);

// The period, and a day that the reader takes but that is no date of the
// calendar (period_section.cpp).
void CheckPeriod(Check& check);

// The output columns named by the first year's header, and the delimiter
// and the missing code as a run writes them (columns_section.cpp).
void CheckColumns(Check& check);
void CheckDelimiterAndCode(Check& check);

// What has the output name, and whether a run can create its output there
// (output_section.cpp).
void CheckOutputName(Check& check);

// Each data file of the period: what it is, and what a run meets in it
// (data_files_section.cpp).
void CheckDataFiles(Check& check);

// Figures of the output cells, when the period's cells are known in its
// first and its last year; with the summary's figures for options.summary
// (figures_section.cpp).
std::optional<PeriodFigures> StartPeriodFigures(const Check& check);

// With --by: why the map cannot take its unit, where the period's days are
// known and its units do not fit in a row of the map: a usage error
// (figures_section.cpp).
std::optional<std::string> MapUnitRefused(const Check& check);

// With --summary: the figures of each output column with its gaps, the
// coverage map and the figures by year (figures_section.cpp).
void ShowFigures(Check& check);
