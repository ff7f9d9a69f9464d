#include "check/cures.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "check/character_name.h"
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
// YYYYMMDD, a date of the calendar or not; empty when it reads as no day.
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
  if (year > 9999 || month > 99 || day > 99) return "";
  char text[16];
  std::snprintf(text, sizeof text, "%04u%02u%02u", year, month, day);
  return text;
}

bool IsEightDigits(std::string_view text) {
  return text.size() == 8 && std::all_of(text.begin(), text.end(), IsDecimalDigit);
}

// The days of `year` by the calendar's own day numbers: that of its 31
// December; nothing for a year outside the calendar.
std::optional<std::int32_t> DaysOfYear(std::int32_t year) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d1231", static_cast<int>(year));
  return CalendarDayOfYear(text);
}

// Day `dayOfYear` of `year` as YYYYMMDD: 0 is the last day of the year
// before, one past its last day the first of the next. Empty outside the
// calendar.
std::string DayText(std::int32_t year, std::int32_t dayOfYear) {
  const std::optional<std::int32_t> days = DaysOfYear(year);
  if (!days) return "";
  if (dayOfYear < 1) {
    const std::optional<std::int32_t> before = DaysOfYear(year - 1);
    return before ? DayText(year - 1, *before) : "";
  }
  if (dayOfYear > *days) return DaysOfYear(year + 1) ? DayText(year + 1, 1) : "";
  MonthAndDay date =
      DateOfDay(static_cast<std::uint32_t>(year), static_cast<std::uint32_t>(dayOfYear));
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(year), date.month, date.day);
  return text;
}

// The days of the calendar just before and just after `day`, 8 digits whose
// year and month are a month of the calendar and whose day is none of it:
// its last day and the next month's first for a day past the month's end,
// the month before's last day and its first for a day 0. Nothing else.
std::optional<std::pair<std::string, std::string>> DaysAround(std::string_view day) {
  if (!IsEightDigits(day) || CalendarDayOfYear(day)) return std::nullopt;
  const std::string month(day.substr(0, 6));
  const std::optional<std::int32_t> firstOfMonth = CalendarDayOfYear(month + "01");
  if (!firstOfMonth) return std::nullopt;
  const std::int32_t year = YearOfDay(day);
  if (day.substr(6) == "00") {
    return std::make_pair(DayText(year, *firstOfMonth - 1), month + "01");
  }
  // The month's last day, by the calendar's own test of a date.
  std::int32_t lastOfMonth = *firstOfMonth;
  for (const char* last : {"31", "30", "29", "28"}) {
    if (auto number = CalendarDayOfYear(month + last)) {
      lastOfMonth = *number;
      break;
    }
  }
  return std::make_pair(DayText(year, lastOfMonth), DayText(year, lastOfMonth + 1));
}

// "20090229 is no day of the calendar: the days around it are 20090228
// and 20090301", or without the days where there are none to tell.
std::string NoCalendarDaySaid(std::string_view day) {
  std::string said = Outside(day) + " is no day of the calendar";
  if (auto around = DaysAround(day); around && !around->first.empty() && !around->second.empty()) {
    said += ": the days around it are " + around->first + " and " + around->second;
  }
  return said;
}

// What the characters of `value` that are no ASCII are, for the start of a
// cure: "\"2009 0301\" holds the no-break space ..., which shows as a blank
// but is no space; ". Empty when it has none.
std::string UnusualCharactersSaid(std::string_view value) {
  std::vector<Character> unusual = UnusualCharacters(value, false);
  if (unusual.empty()) return "";
  return Quoted(value) + " holds " + CharactersSaid(unusual) + "; ";
}

std::string DayCure(const ControlReading& reading, int index) {
  const std::string& written = reading.lines[static_cast<std::size_t>(index)].value;
  const std::string said = UnusualCharactersSaid(written);
  // The day as it looks on screen, without what does not show.
  const std::string value = said.empty() ? written : PlainText(written, true);
  const std::string range =
      "the data cover " + std::string(kEarliestDay) + " to " + std::string(kLatestDay);
  std::string plain = IsEightDigits(value) ? value : AsPlainDay(value);
  if (!plain.empty() && !CalendarDayOfYear(plain)) {
    return said + "a day is written YYYYMMDD, and " + NoCalendarDaySaid(plain) + ".";
  }
  if (plain.empty()) {
    return said + "a day is written with 8 digits, YYYYMMDD, as " + std::string(kEarliestDay) +
           " for 1 January " + std::to_string(kFirstDataYear) + ".";
  }
  if (CompareText(plain, kEarliestDay) < 0 || CompareText(plain, kLatestDay) > 0) {
    return said + Quoted(value) + " lies outside the data: " + range + ".";
  }
  const ControlLineRead& first = reading.lines[kFirstDayLine];
  if (index == kLastDayLine && first.accepted && CompareText(plain, first.value) < 0) {
    return said + "the last day comes before the first day, " + Outside(first.value) +
           ": swap them, " + Outside(plain) + " as the first day and " + Outside(first.value) +
           " as the last, or write a last day from " + Outside(first.value) + " on.";
  }
  if (plain == written) return "a day is written YYYYMMDD with 8 digits, as " + plain + ".";
  return said + "a day is written YYYYMMDD: write " + plain + ".";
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
  if (value.size() == 1) return frame + "write (" + Outside(value) + ").";
  return frame + "write (;), or " + kTabCure + " for a TAB.";
}

// A delimiter whose value holds characters beyond ASCII, which take more
// than one byte: what they are, and the three bytes most likely meant.
std::optional<std::string> ForeignDelimiterCure(const std::string& value) {
  const std::string said = UnusualCharactersSaid(value);
  if (said.empty()) return std::nullopt;
  const std::string plain = PlainText(value, false);
  if (plain.size() != 3) return said + DelimiterCure(plain);
  return said + "the delimiter is the middle byte of three: write " + Outside(plain) +
         (plain[1] == ' ' ? " for a space." : ".");
}

std::string MissingCodeCure(const std::string& value) {
  if (value.empty()) return "the code stands between a frame: write (?), or () for empty cells.";
  return "the code stands between a frame, whose bytes are not part of it: write (" +
         Outside(value) + ").";
}

std::string OutputNameCure(const std::string& value) {
  if (value.empty()) return "write the name of the output file, as extract.txt.";
  return "the name has " + std::to_string(value.size()) + " bytes, more than the " +
         std::to_string(kMaxOutputNameLength) + " a run takes: write a shorter name.";
}

}  // namespace

std::string CalendarDayCure(std::string_view day) {
  const std::string said = UnusualCharactersSaid(day);
  if (!said.empty()) {
    const std::string plain = PlainText(day, true);
    if (IsEightDigits(plain) && CalendarDayOfYear(plain)) {
      return said + "a day is written YYYYMMDD: write " + plain + ".";
    }
    return said + "a day is written YYYYMMDD with 8 digits.";
  }
  return "a day is written YYYYMMDD, and " + NoCalendarDaySaid(day) + ".";
}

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
      cure = ForeignDelimiterCure(line.value).value_or(DelimiterCure(line.value));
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
