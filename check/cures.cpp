#include "check/cures.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "check/wording.h"
#include "extract/yearly_walk.h"
#include "textio/data_layout.h"
#include "textio/number.h"
#include "textio/text.h"

namespace {

const std::string kTabCure = "\"(\", a TAB, \")\"";

// The runs of digits in `text`.
std::vector<std::string> DigitGroups(std::string_view text) {
  std::vector<std::string> groups;
  for (std::size_t at = 0; at < text.size();) {
    if (!IsDecimalDigit(text[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && IsDecimalDigit(text[end])) ++end;
    groups.emplace_back(text.substr(at, end - at));
    at = end;
  }
  return groups;
}

// A day in another form ("2009-03-01", "01.03.2009", "1/3/2009") as
// YYYYMMDD; empty when it reads as no calendar date.
std::string AsPlainDay(std::string_view value) {
  std::vector<std::string> groups = DigitGroups(value);
  if (groups.size() != 3) return "";
  std::uint32_t year = 0;
  std::uint32_t month = 0;
  std::uint32_t day = 0;
  std::size_t yearAt = groups[0].size() == 4 ? 0 : groups[2].size() == 4 ? 2 : 3;
  if (yearAt == 3 || groups[1].size() > 2 || groups[2 - yearAt].size() > 2 ||
      !ConvertUnsigned(groups[yearAt], year) || !ConvertUnsigned(groups[1], month) ||
      !ConvertUnsigned(groups[2 - yearAt], day)) {
    return "";
  }
  if (yearAt == 2 && month > 12 && day <= 12) std::swap(month, day);  // 3/31/2009
  char text[16];
  std::snprintf(text, sizeof text, "%04u%02u%02u", year, month, day);
  return CalendarDayOfYear(text) ? std::string(text) : "";
}

std::string DayCure(const ControlReading& reading, int index) {
  const std::string& value = reading.lines[static_cast<std::size_t>(index)].value;
  const std::string range =
      "the data cover " + std::string(kEarliestDay) + " to " + std::string(kLatestDay);
  bool digits = value.size() == 8 && std::all_of(value.begin(), value.end(), IsDecimalDigit);
  std::string plain = digits ? value : AsPlainDay(value);
  if (plain.empty()) {
    return "a day is written with 8 digits, YYYYMMDD, as " + std::string(kEarliestDay) +
           " for 1 January " + std::to_string(kFirstDataYear) + ".";
  }
  if (CompareText(plain, kEarliestDay) < 0 || CompareText(plain, kLatestDay) > 0) {
    return Quoted(value) + " lies outside the data: " + range + ".";
  }
  const ControlLineRead& first = reading.lines[kFirstDayLine];
  if (index == kLastDayLine && first.accepted && CompareText(plain, first.value) < 0) {
    return "the last day comes before the first day, " + first.value + ": write a last day from " +
           first.value + " on.";
  }
  if (plain == value) return "a day is written YYYYMMDD with 8 digits, as " + plain + ".";
  return "a day is written YYYYMMDD: write " + plain + ".";
}

std::string DelimiterCure(const std::string& value) {
  const std::string bare = Lower(value.size() >= 2 && value.front() == '(' && value.back() == ')'
                                     ? value.substr(1, value.size() - 2)
                                     : value);
  const std::string frame = "the delimiter is the middle byte of three: ";
  if (bare == "tab" || bare == "\\t" || bare == "<tab>" || bare == "tabulator") {
    return "a word does not name a delimiter: write " + kTabCure + " for a TAB.";
  }
  const struct {
    const char* word;
    const char* written;
  } kWords[] = {{"comma", "(,)"}, {"semicolon", "(;)"}, {"space", "( )"},
                {"pipe", "(|)"},  {"colon", "(:)"},     {"blank", "( )"}};
  for (const auto& word : kWords) {
    if (bare == word.word) {
      return "a word does not name a delimiter: write " + std::string(word.written) + ".";
    }
  }
  if (value.size() == 1) return frame + "write (" + value + ").";
  return frame + "write (;), or " + kTabCure + " for a TAB.";
}

std::string MissingCodeCure(const std::string& value) {
  if (value.empty()) return "the code stands between a frame: write (?), or () for empty cells.";
  return "the code stands between a frame, whose bytes are not part of it: write (" + value + ").";
}

std::string OutputNameCure(const std::string& value) {
  if (value.empty()) return "write the name of the output file, as extract.txt.";
  return "the name has " + std::to_string(value.size()) + " bytes, more than the " +
         std::to_string(kMaxOutputNameLength) + " a run takes: write a shorter name.";
}

}  // namespace

std::optional<std::string> CureOf(const ControlReading& reading, const ControlProblem& problem,
                                  const ColumnHeader& header) {
  const int index = problem.index;
  if (index < 0) return std::nullopt;
  const ControlLineRead& line = reading.lines[static_cast<std::size_t>(index)];
  if (line.text.empty()) return std::nullopt;  // told as an empty line
  std::string cure;
  switch (index) {
    case kFirstDayLine:
    case kLastDayLine:
      cure = DayCure(reading, index);
      break;
    case kColumnLine:
      cure = ColumnListCure(line, reading.columnText, header);
      break;
    case kDelimiterLine:
      cure = DelimiterCure(line.value);
      break;
    case kMissingCodeLine:
      cure = MissingCodeCure(line.value);
      break;
    default:
      if (!line.accepted) cure = OutputNameCure(line.value);
      break;
  }
  if (cure.empty()) return std::nullopt;
  return cure;
}
