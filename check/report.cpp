#include "check/report.h"

#include "control/control_template.h"
#include "textio/shown_text.h"

namespace {

// Lines of a warning or an error end before this column where a space lets
// them, past a part of the line that is not all blanks; the next line starts
// under the text.
constexpr std::size_t kWidth = 79;
constexpr std::size_t kIndent = 11;

// Widths are the console's columns of what is shown (shown_text.h); a line
// breaks only at a space, which no character of any encoding holds.
void AddWrapped(std::vector<std::string>& lines, std::string text, std::size_t indent = kIndent) {
  while (ConsoleColumns(text) > kWidth) {
    std::size_t space = text.rfind(' ', BytesWithinColumns(text, kWidth));
    if (space == std::string::npos || space <= text.find_first_not_of(' ', indent)) break;
    lines.push_back(PartOfText(text, 0, space));
    text = std::string(indent, ' ') + PartOfText(text, space + 1, text.size());
  }
  lines.push_back(text);
}

// Where a finding is, as the start of its headline: nothing when it is
// about no one line.
std::string Location(const Finding& finding) {
  if (finding.line == 0) return "";
  const std::string line = "line " + std::to_string(finding.line);
  return finding.file == kControlFileName ? line + ": " : line + " of " + finding.file + " ";
}

}  // namespace

void Report::Heading(Topic topic, std::string line) {
  topic_ = topic;
  Show(std::move(line));
}

void Report::Remark(std::string line) {
  remarks_.push_back({topic_, line});
  Show(std::move(line));
}

void Report::Add(Finding finding) {
  const char* headline = finding.severity == Severity::kError  ? "  Error: "
                         : finding.severity == Severity::kDone ? "  Done: "
                                                               : "  Warning: ";
  AddWrapped(lines_, headline + Location(finding) + finding.what);
  for (const FindingDetail& detail : finding.details) {
    if (detail.verbatim) {
      lines_.push_back("    " + detail.text);
    } else {
      AddWrapped(lines_, "    " + detail.text, 4);
    }
  }
  if (!finding.cure.empty()) AddWrapped(lines_, "     Cure: " + finding.cure);
  ++(finding.severity == Severity::kError  ? errors_
     : finding.severity == Severity::kDone ? done_
                                           : warnings_);
  finding.topic = topic_;
  findings_.push_back(std::move(finding));
}

void Report::Warn(std::string what, std::string file) {
  Add({Severity::kWarning, std::move(file), 0, std::move(what), {}, ""});
}

void Report::Fail(std::string what, std::string file) {
  Add({Severity::kError, std::move(file), 0, std::move(what), {}, ""});
}

void Report::Flush() {
  if (!write_ || lines_.empty()) return;
  write_(lines_);
  lines_.clear();
}

int Report::Status() const {
  if (errors_ > 0 || done_ > 0) return kCheckErrors;
  return warnings_ > 0 ? kCheckWarnings : kCheckClean;
}
