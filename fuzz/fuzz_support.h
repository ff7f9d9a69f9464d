// Shared by the fuzz targets: independent reference implementations that the
// program's code is checked against.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Decimal text as the number conversion reads it: blanks, a sign, digits.
// nullopt when the text is not of that form (the caller skips it).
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

// Makes a new temporary folder the working directory, for targets that read
// and write files by relative names. The fuzzer's own paths in `argv`
// (corpus folders, artifacts) are made absolute first, so they still mean
// what the user meant; crash artifacts go to the folder it was started in.
void EnterFuzzFolder(int* argc, char*** argv);
