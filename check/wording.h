// Small helpers for the words of the check's report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/folder.h"
#include "textio/io_error.h"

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

// "1 hour", "2 hours".
inline std::string Plural(std::uint64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// What a name of another kind than a regular file denotes: "a folder".
inline const char* KindName(platform::FileKind kind) {
  switch (kind) {
    case platform::FileKind::kDirectory:
      return "a folder";
    case platform::FileKind::kFifo:
      return "a FIFO (a named pipe)";
    case platform::FileKind::kDevice:
      return "a device";
    case platform::FileKind::kSocket:
      return "a socket";
    default:
      return "no regular file";
  }
}

// The run's own words for a failure of number `number`, in quotes.
inline std::string RunWords(int number) { return "\"" + FailureHeadline(number) + "\""; }
