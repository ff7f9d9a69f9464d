// The report of the check: lines for a person to read, with the findings
// among them kept as records and counted for the exit status.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "check/finding.h"

// Exit statuses of the check.
inline constexpr int kCheckClean = 0;     // a run would give what the report shows
inline constexpr int kCheckWarnings = 1;  // a run would go on, but reads something oddly
inline constexpr int kCheckErrors = 2;    // a run would stop or fail

class Report {
 public:
  // A line that only shows: a section's line of what a run reads.
  void Show(std::string line) { lines_.push_back(std::move(line)); }
  // The heading line of the section of `topic`: shown as Show does, and
  // the topic of every finding added after it, up to the next heading.
  // Before any heading, findings are about the control file.
  void Heading(Topic topic, std::string line);
  // A line of a section that tells what it found beside its findings, such
  // as what has the output name: shown as Show does, and kept under the
  // topic of the last heading for a reader of the findings (remarks()).
  void Remark(std::string line);
  // The one way in for a finding: keeps `finding` under the topic of the
  // last heading, counts it and renders it, as a compiler lists its
  // messages: its headline "  Warning: ", "  Error: " or "  Done: ", then
  // where it is ("line N: " of the control file, "line N of <file> " of
  // another), then what. Long headlines go on over lines that start with
  // 11 spaces. Its details follow, each indented by 4: verbatim ones never
  // wrapped, the others wrapped over lines that start with 4 spaces. Then
  // its cure, "     Cure: " + cure, wrapped as the headlines are.
  void Add(Finding finding);
  // A warning about `file`, or about no file, without a line, details or
  // cure (Add).
  void Warn(std::string what, std::string file = "");
  // An error likewise (Add).
  void Fail(std::string what, std::string file = "");

  int warnings() const { return warnings_; }
  int errors() const { return errors_; }
  // Findings that the job is done, over which a run stops as over an error.
  int done() const { return done_; }
  int Status() const;
  // The lines held: all of them, unless a writer takes them (Flush).
  const std::vector<std::string>& lines() const { return lines_; }
  // Lines go to `write` from now on, as Flush hands them on.
  void WriteTo(std::function<void(const std::vector<std::string>&)> write) {
    write_ = std::move(write);
  }
  // Hands the lines held to the writer, where there is one, and holds them
  // no more: a section of many lines calls it between its parts, so that
  // the report holds no more than a part at a time.
  void Flush();
  // The findings in the order they were added.
  const std::vector<Finding>& findings() const { return findings_; }
  // The remarks in the order they were shown.
  const std::vector<RemarkLine>& remarks() const { return remarks_; }

 private:
  std::vector<std::string> lines_;
  std::function<void(const std::vector<std::string>&)> write_;
  std::vector<Finding> findings_;
  std::vector<RemarkLine> remarks_;
  Topic topic_ = Topic::kControlFile;
  int warnings_ = 0;
  int errors_ = 0;
  int done_ = 0;
};
