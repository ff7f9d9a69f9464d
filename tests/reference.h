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
// joined by the delimiter, "-99" replaced by the missing code; columns beyond
// the line give empty cells. The columns are those the parser accepts (1 to
// the cells a data line has).
std::string ReferenceConversion(std::string_view line, const ExtractionSettings& settings);

// The day's number within its year (1 for 1 January) of a date written as
// eight decimal digits, YYYYMMDD; 0 for any other text or no calendar date.
int ReferenceDayOfYear(std::string_view date);

// The column numbers of a column text (digits, commas and hyphens): items
// up to the first empty one, a range "a-b" split at its first hyphen and
// running down when b < a. The text must be one the program accepts.
std::vector<std::int32_t> ReferenceColumns(std::string_view text);

// The settings of a control file the program accepts: the six lines after
// the first line that starts with "===", each one's value the text after its
// first colon (at most 999 bytes) without bytes 0 to 32 at its ends; the
// column value's digits, commas and hyphens expanded; the middle byte of the
// delimiter's three; the code without its frame. Nothing is checked.
ExtractionSettings ReferenceSettings(std::string_view controlFile);

// The output file of an extraction with `settings` as a plain walk over the
// data files in the working folder gives it: the first year's converted
// header line, then the converted hour lines of the period, empty lines for
// hours a file lacks, every line ended by CR LF. The settings must be those
// of a finished run, with both days in eight decimal digits.
std::string ReferenceExtract(const ExtractionSettings& settings);

// Bytes that a writer through 256-byte blocks, writing each block when it is
// due, has written once `stored` bytes were given to it: a block is due when
// a byte more than it holds is stored.
std::size_t DueBytes(std::size_t stored);

// What a stopped run leaves of the output `whole`: the blocks that were due.
std::string DueBlocksOf(const std::string& whole);
