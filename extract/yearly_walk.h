// The walk over the yearly data files (textio/data_layout.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "control/settings.h"
#include "textio/data_layout.h"
#include "textio/files.h"

// The hour lines, counted from 1 after the header line, taken from one
// year's file.
struct HourWindow {
  std::int32_t firstHour = 1;
  std::int32_t lastHour = 0;
};

// Hours 1 to HoursInYear(year).
HourWindow WholeYearWindow(std::int32_t year);

// The hours of `year` that a run takes for the period of `settings`: the
// whole year, from the first day's first hour in the first year and to the
// last day's last hour in the last year. Reads the first day only in the
// first year and the last day only in the last, through DayOfYear, so that
// a day that is no calendar date stops the run in its own year.
HourWindow PeriodWindow(const ExtractionSettings& settings, std::int32_t year);

// The day's number within its year (1 for 1 January) of a YYYYMMDD text.
// Stops the run with the text itself when it is no calendar date.
std::int32_t DayOfYear(std::string_view date);

// The year of a day: its first four bytes as a number; 0 when they are none.
std::int32_t YearOfDay(std::string_view day);

// The same number, or nothing when the text is no calendar date.
std::optional<std::int32_t> CalendarDayOfYear(std::string_view date);

// Creates the output file and writes the first year's converted header line,
// then every hour line of the period converted, year by year; returns the
// number of hour lines written. A file that ends early gives empty lines,
// which are converted and counted like the others. Lines before the period
// and the header lines of later years are only scanned for their ends, and
// of the other lines only the cells asked for are kept.
// Every file operation goes through `files`, the output's due blocks first
// (textio/output_first.h).
std::int32_t RunExtraction(const ExtractionSettings& settings, FileSystem& files);
