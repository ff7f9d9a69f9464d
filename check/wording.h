// Small helpers for the words of the check's report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/finding.h"
#include "control/control_stop.h"
#include "platform/folder.h"
#include "textio/io_error.h"
#include "textio/shown_text.h"

// `text` between double quotes, as the report shows a name or a value: a
// name, a cell or a value from a file or from the system, which keeps its
// own encoding on the console (Outside).
inline std::string Quoted(std::string_view text) { return "\"" + Outside(text) + "\""; }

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

// The line that a run prints when it stops over `message`, "Error in the
// ini-file: " + message, as details of a finding: as the console shows it,
// and, where it shows some of the message's bytes as \xNN, a note that a
// run prints them as they are.
inline std::vector<FindingDetail> StopLineDetails(std::string_view message) {
  std::vector<FindingDetail> details{{true, ControlStopLine(Outside(message))}};
  if (!ShownAsTheyAre(message)) {
    details.push_back({true, "(a run prints the bytes shown here as \\xNN as they are)"});
  }
  return details;
}

// The error of a file that another program holds so that a run's open of it
// fails (FileSystem::IsHeldByAnotherProgram).
inline Finding HeldFileFinding(const std::string& name) {
  return {Severity::kError,
          name,
          0,
          name + " is held by another program: a run fails when it opens it, with " +
              RunWords(kAccessDenied) + ".",
          {},
          "close it in the other program first."};
}
