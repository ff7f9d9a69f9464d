// Deterministic sample data in the layout of the yearly data files: a header
// line, then one TAB-separated line per hour of the year, CR LF line ends,
// about one cell in fifty "-99". The same arguments always give the same
// bytes, on every platform.
#pragma once

#include <cstdint>
#include <string>

std::string SampleHeaderLine(int columns);
std::string SampleHourLine(int year, int hour, int columns);
// Hour lines in a year: 8784 for a year divisible by 4, else 8760.
int SampleHoursInYear(int year);
// Writes "<folder>/Morvela_<year>_data.xls"; false if it cannot be written.
bool WriteSampleYear(const std::string& folder, int year, int columns);
