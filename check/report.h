// The report of the check: lines for a person to read, with the warnings and
// errors among them counted for the exit status.
#pragma once

#include <string>
#include <vector>

// Exit statuses of the check.
inline constexpr int kCheckClean = 0;     // a run would give what the report shows
inline constexpr int kCheckWarnings = 1;  // a run would go on, but reads something oddly
inline constexpr int kCheckErrors = 2;    // a run would stop or fail

class Report {
 public:
  // A line that only shows.
  void Show(std::string line) { lines_.push_back(std::move(line)); }
  // "  Warning: " + text: the text is read otherwise than most likely meant.
  // Long texts go on over lines that start with 11 spaces.
  void Warn(const std::string& text);
  // "  Error: " + text: a run would stop or fail.
  void Fail(const std::string& text);
  // "    " + text: more about the line above; it counts as nothing. Long
  // texts go on over lines that start with 4 spaces.
  void Note(const std::string& text);
  // "     Cure: " + text, under an error: what to write instead. It counts as
  // neither; it wraps as they do.
  void Cure(const std::string& text);

  int warnings() const { return warnings_; }
  int errors() const { return errors_; }
  int Status() const;
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  int warnings_ = 0;
  int errors_ = 0;
};
