// Plain, independent forms of what the program does, written for clarity
// rather than speed, against which the tests and fuzz targets check it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "control/settings.h"

// Decimal text as the number conversion reads it: blanks, a sign, digits.
struct DecimalReference {
  bool valid = false;  // of decimal form at all
  bool fits = false;   // within -2147483648 to 2147483647
  std::int64_t value = 0;
};
DecimalReference ReferenceDecimal(std::string_view text);

// Lines of a text file: split at LF, CR LF and lone CR; a byte 26 ends it.
std::vector<std::string> ReferenceLines(std::string_view bytes);

// Cells of a line split at TABs.
std::vector<std::string> ReferenceCells(std::string_view line);

// The output line of `line`: its cells of the settings' columns in order,
// joined by the delimiter, "-99" replaced by the missing code; columns below
// 1, above 333 or beyond the line give empty cells.
std::string ReferenceConversion(std::string_view line, const ExtractionSettings& settings);
