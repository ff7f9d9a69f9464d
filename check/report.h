// The report of the check: lines for a person to read, with the findings
// among them kept as records and counted for the exit status.
#pragma once

#include <string>
#include <vector>

#include "check/finding.h"

// Exit statuses of the check.
inline constexpr int kCheckClean = 0;     // a run would give what the report shows
inline constexpr int kCheckWarnings = 1;  // a run would go on, but reads something oddly
inline constexpr int kCheckErrors = 2;    // a run would stop or fail

class Report {
 public:
  // A line that only shows.
  void Show(std::string line) { lines_.push_back(std::move(line)); }
  // Keeps `finding` and renders it, as a compiler lists its messages: its
  // headline "  Warning: " or "  Error: ", then where it is ("line N: " of
  // the control file, "line N of <file> " of another), then what. Long
  // headlines go on over lines that start with 11 spaces. Its details
  // follow, each indented by 4 (verbatim ones never wrapped, the others as
  // Note), then its cure as Cure.
  void Add(Finding finding);
  // A warning about no file in particular (Add).
  void Warn(const std::string& text);
  // An error about no file in particular (Add).
  void Fail(const std::string& text);
  // "    " + text: more about the line above; it counts as nothing. Long
  // texts go on over lines that start with 4 spaces.
  void Note(const std::string& text);
  // "     Cure: " + text, under an error: what to write instead. It counts as
  // neither; it wraps as the headlines do.
  void Cure(const std::string& text);

  int warnings() const { return warnings_; }
  int errors() const { return errors_; }
  int Status() const;
  const std::vector<std::string>& lines() const { return lines_; }
  // The findings in the order they were added.
  const std::vector<Finding>& findings() const { return findings_; }

 private:
  std::vector<std::string> lines_;
  std::vector<Finding> findings_;
  int warnings_ = 0;
  int errors_ = 0;
};
