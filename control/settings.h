// The validated control values of one run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ExtractionSettings {
  std::string firstDay;               // YYYYMMDD, 8 bytes
  std::string lastDay;                // YYYYMMDD, 8 bytes
  std::vector<std::int32_t> columns;  // 1-based cell numbers, in output order
  char delimiter = '\t';              // between two output cells
  std::string missingCode;            // replaces a cell "-99"; may be empty
  std::string outputName;             // file to create; never replaced
};
