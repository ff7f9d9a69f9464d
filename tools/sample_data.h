// Deterministic sample data in the layout of the yearly data files: a header
// line, then one TAB-separated line per hour of the year, CR LF line ends,
// about one cell in fifty "-99". The same arguments always give the same
// bytes, on every platform.
#pragma once

#include <cstdint>
#include <string>

std::string SampleHeaderLine(int columns);
std::string SampleHourLine(int year, int hour, int columns);
// Writes "<folder>/" + DataFileName(year), with HoursInYear(year) hour lines,
// as a new file (platform::File::CreateNew); false if it cannot be written
// or something has that name already. The year lies within the series
// (kFirstDataYear to kLastDataYear), where the calendar of the dates in the
// lines agrees with the hours.
bool WriteSampleYear(const std::string& folder, int year, int columns);
