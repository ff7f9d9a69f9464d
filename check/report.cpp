#include "check/report.h"

void Report::Warn(const std::string& text) {
  lines_.push_back("  Warning: " + text);
  ++warnings_;
}

void Report::Fail(const std::string& text) {
  lines_.push_back("  Error: " + text);
  ++errors_;
}

int Report::Status() const {
  if (errors_ > 0) return kCheckErrors;
  return warnings_ > 0 ? kCheckWarnings : kCheckClean;
}
