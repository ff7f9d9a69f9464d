// The figures' section of the report: with --summary, the figures of each
// output column with its gaps, the coverage map of the period and the
// figures by year.
#include <string>
#include <vector>

#include "check/sections.h"
#include "platform/ansi_code_page.h"
#include "platform/standard_streams.h"
#include "summary/coverage_map.h"
#include "summary/summary.h"
#include "summary/year_table.h"

namespace {

// The console shows the blocks (a console window, or a UTF-8 terminal),
// and draws them one column wide: consoles of the code pages of Chinese,
// Japanese and Korean may draw them two wide, as characters of ambiguous
// width, and the map's rows would wrap.
bool BlocksFitTheConsole() {
  return platform::StandardOutputShowsUtf8() &&
         !platform::IsEastAsianCodePage(platform::ConsoleOutputCodePage());
}

}  // namespace

std::optional<PeriodFigures> StartPeriodFigures(const Check& check) {
  const ExtractionSettings& settings = check.reading.settings;
  const std::int32_t firstYear = YearOfDay(settings.firstDay);
  const std::int32_t lastYear = YearOfDay(settings.lastDay);
  std::optional<HourWindow> first = OutputWindow(check, firstYear);
  std::optional<HourWindow> last = OutputWindow(check, lastYear);
  if (!first || !last || lastYear < firstYear) return std::nullopt;
  return StartFigures(settings.columns, check.options.summary,
                      {firstYear, static_cast<std::uint64_t>(first->firstHour)},
                      {lastYear, static_cast<std::uint64_t>(last->lastHour)});
}

std::optional<std::string> MapUnitRefused(const Check& check) {
  const ControlReading& reading = check.reading;
  const ExtractionSettings& settings = reading.settings;
  if (!check.options.by || !reading.lines[kFirstDayLine].accepted ||
      !reading.lines[kLastDayLine].accepted || !CalendarDayOfYear(settings.firstDay) ||
      !CalendarDayOfYear(settings.lastDay)) {
    return std::nullopt;
  }
  const std::int32_t firstYear = YearOfDay(settings.firstDay);
  const std::int32_t lastYear = YearOfDay(settings.lastDay);
  const HoursOfPeriod period = HoursFromTo(
      {firstYear, static_cast<std::uint64_t>(PeriodWindow(settings, firstYear).firstHour)},
      {lastYear, static_cast<std::uint64_t>(PeriodWindow(settings, lastYear).lastHour)});
  const MapUnit unit = *check.options.by;
  const std::size_t units = UnitCount(period, unit);
  if (units <= kMapCells) return std::nullopt;
  return std::string("--by ") + UnitName(unit) + " does not fit: the period takes " +
         std::to_string(units) + " " + UnitName(unit) + "s, and a row of the map has " +
         std::to_string(kMapCells) + " characters";
}

void ShowFigures(Check& check) {
  if (!check.figures) return;
  const PeriodFigures& figures = *check.figures;
  const std::vector<std::string> names = HeaderNames(FirstScan(check));
  const std::vector<std::int32_t>& columns = check.reading.settings.columns;
  if (figures.hoursNoted == 0) {
    check.report.Show("Summary: no data file of the period was read, so there are no figures.");
    return;
  }
  check.report.Show("Summary of the period's output cells:");
  // A column at a time: a list of every gap may be long.
  for (std::size_t i = 0; i < columns.size() && i < figures.columns.size(); ++i) {
    for (std::string& line : ColumnFigureLines(figures, i, columns[i], names, check.options.gaps)) {
      check.report.Show(std::move(line));
    }
    check.report.Flush();
  }
  const MapCharacters map = check.options.map;
  const bool blocks =
      map == MapCharacters::kBlocks || (map == MapCharacters::kByConsole && BlocksFitTheConsole());
  MapUnit unit = check.options.by.value_or(FinestUnitThatFits(figures.period));
  if (UnitCount(figures.period, unit) > kMapCells) unit = FinestUnitThatFits(figures.period);
  for (std::string& line : CoverageMap(figures, columns, names, unit, blocks)) {
    check.report.Show(std::move(line));
  }
  for (std::string& line : YearTable(figures, columns, names)) check.report.Show(std::move(line));
}
