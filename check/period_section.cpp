// The period's section of the report: its days as dates, its hours and
// years, and a day that stops a run during the walk.
#include <algorithm>
#include <cstdio>
#include <string>

#include "check/cures.h"
#include "check/sections.h"
#include "check/stopped_output.h"
#include "check/typos.h"
#include "check/wording.h"
#include "control/control_template.h"
#include "textio/data_layout.h"
#include "textio/text.h"

namespace {

// The day of the year as a date, by the calendar of DayOfYear.
std::string IsoDate(std::int32_t year, std::int32_t dayOfYear) {
  MonthAndDay date =
      DateOfDay(static_cast<std::uint32_t>(year), static_cast<std::uint32_t>(dayOfYear));
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(year), date.month, date.day);
  return text;
}

// A day of the control file as a date; its text too when that is no plain
// YYYYMMDD.
std::string DayShown(const std::string& text, std::int32_t dayOfYear) {
  std::string date = IsoDate(YearOfDay(text), dayOfYear);
  std::string plain = date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2);
  return plain == text ? date : Quoted(text) + " (read as " + date + ")";
}

// What a run that stops over its first day leaves of the output: the whole
// 256-byte blocks of the header line it has converted.
std::string FirstDayStopLeaves(const Check& check) {
  const DataFileScan* first = FirstScan(check);
  const ControlReading& reading = check.reading;
  if (first == nullptr || !reading.columnsExpanded || !reading.problems.empty()) {
    return "after it has created the output and read the first year's header line.";
  }
  std::uint64_t left = OutputLeftAtFirstDayStop(reading.settings, first->headerKept);
  if (left == 0) {
    return "after it has created the output, which it leaves empty: its header line was "
           "less than one block of 256 bytes.";
  }
  return "after it has created the output, which it leaves with the first " + std::to_string(left) +
         " bytes of its header line, its whole blocks of 256 bytes.";
}

// The error of a day that the reader takes but that is no date of the
// calendar: a run stops over it during the walk.
Finding DayStop(const Check& check, int index) {
  const ExtractionSettings& settings = check.reading.settings;
  const std::string& day = index == kFirstDayLine ? settings.firstDay : settings.lastDay;
  Finding stop{
      Severity::kError,
      std::string(kControlFileName),
      static_cast<std::uint64_t>(check.reading.lines[static_cast<std::size_t>(index)].number),
      Outside(day) + " is no date of the calendar; a run stops with",
      StopLineDetails(day),
      CalendarDayCure(day)};
  stop.details.push_back({false, index == kFirstDayLine
                                     ? FirstDayStopLeaves(check)
                                     : "after it has extracted the years before the last."});
  return stop;
}

}  // namespace

void CheckPeriod(Check& check) {
  const ControlReading& reading = check.reading;
  const ExtractionSettings& settings = reading.settings;
  if (!reading.lines[kFirstDayLine].accepted || !reading.lines[kLastDayLine].accepted) return;
  const std::int32_t firstYear = YearOfDay(settings.firstDay);
  const std::int32_t lastYear = YearOfDay(settings.lastDay);
  std::optional<std::int32_t> first = CalendarDayOfYear(settings.firstDay);
  std::optional<std::int32_t> last = CalendarDayOfYear(settings.lastDay);
  if (!first) check.report.Add(DayStop(check, kFirstDayLine));
  if (!last) check.report.Add(DayStop(check, kLastDayLine));
  std::string years = firstYear == lastYear ? "year " + std::to_string(firstYear)
                                            : "years " + std::to_string(firstYear) + " to " +
                                                  std::to_string(lastYear);
  if (!first || !last) {
    check.report.Heading(Topic::kPeriod, "Period:    " + Outside(settings.firstDay) + " to " +
                                             Outside(settings.lastDay) + ", " + years);
    return;
  }
  const std::int64_t hours = check.periodHours = PeriodHours(settings);  // both days are dates
  check.report.Heading(Topic::kPeriod,
                       "Period:    " + DayShown(settings.firstDay, *first) + " to " +
                           DayShown(settings.lastDay, *last) + ": " +
                           Plural(static_cast<std::uint64_t>(hours / 24), "day", "days") + ", " +
                           Plural(static_cast<std::uint64_t>(hours), "hour", "hours") + ", " +
                           years);
  if (hours == 0) check.report.Warn("the period holds no hour: a run writes only the header line.");
  for (int index : {kFirstDayLine, kLastDayLine}) {
    const std::string& day = index == kFirstDayLine ? settings.firstDay : settings.lastDay;
    auto odd = std::find_if_not(day.begin(), day.end(), IsDecimalDigit);
    if (odd == day.end()) continue;
    std::string date = IsoDate(YearOfDay(day), index == kFirstDayLine ? *first : *last);
    check.report.Warn(std::string(ControlLineRole(index)) + " " + Quoted(day) + " holds " +
                      ByteName(*odd) + ", which a run reads past: it is read as " + date +
                      ". Write " + date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2) +
                      " if that is the day you mean; a day is 8 digits, YYYYMMDD.");
  }
}
