// One thing the check found: how grave it is, where it is, what a run does
// with it and what to write instead. The report renders findings in one
// place (report.h); each section of the check adds its own in its turn, so
// that they stand under it, and the report notes that section as the
// finding's topic.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class Severity {
  kWarning,  // a run goes on, but reads something otherwise than most likely meant
  kError,    // a run stops or fails
  kDone,     // a run stops, since the job is done: its output holds the extract
};

// The section of the report a finding stands under, named by the heading
// line shown before it (Report::Heading).
enum class Topic {
  kControlFile,
  kPeriod,
  kColumns,
  kDelimiter,
  kMissingCode,
  kOutput,
  kDataFiles,
};

// A line under a finding, before its cure.
struct FindingDetail {
  // Shown as it is, never wrapped: a line a run writes, a name, a note in
  // parentheses.
  bool verbatim = false;
  std::string text;
};

struct Finding {
  Severity severity = Severity::kWarning;
  std::string file;        // the file it is about; empty when it is about none
  std::uint64_t line = 0;  // the line of that file, from 1; 0 when about no one line
  std::string what;        // what is read, and what a run does with it
  std::vector<FindingDetail> details;
  std::string cure;  // what to write or do instead; empty when there is nothing to say
  // Set by the report as it takes the finding: the section shown then.
  Topic topic = Topic::kControlFile;
};

// A line of the report that adds to the findings what a section found
// (Report::Remark), under the topic of its section.
struct RemarkLine {
  Topic topic = Topic::kControlFile;
  std::string text;
};
