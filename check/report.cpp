#include "check/report.h"

namespace {

// Lines of a warning or an error end before this column where a space lets
// them; the next line starts under the text.
constexpr std::size_t kWidth = 79;
constexpr std::size_t kIndent = 11;

void AddWrapped(std::vector<std::string>& lines, std::string text, std::size_t indent = kIndent) {
  while (text.size() > kWidth) {
    std::size_t space = text.rfind(' ', kWidth);
    if (space == std::string::npos || space <= indent) break;
    lines.push_back(text.substr(0, space));
    text = std::string(indent, ' ') + text.substr(space + 1);
  }
  lines.push_back(text);
}

}  // namespace

void Report::Warn(const std::string& text) {
  AddWrapped(lines_, "  Warning: " + text);
  ++warnings_;
}

void Report::Fail(const std::string& text) {
  AddWrapped(lines_, "  Error: " + text);
  ++errors_;
}

void Report::Note(const std::string& text) { AddWrapped(lines_, "    " + text, 4); }

void Report::Cure(const std::string& text) { AddWrapped(lines_, "     Cure: " + text); }

int Report::Status() const {
  if (errors_ > 0) return kCheckErrors;
  return warnings_ > 0 ? kCheckWarnings : kCheckClean;
}
