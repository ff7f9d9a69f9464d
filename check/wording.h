// Small helpers for the words of the check's report.
#pragma once

#include <string>
#include <string_view>

// `text` between double quotes, as the report shows a name or a value.
inline std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// `text` with A to Z as a to z and every other byte as it is: names that
// differ in letter case only compare equal.
inline std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}
