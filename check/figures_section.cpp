// The figures' section of the report: with --summary, the figures of each
// output column and the coverage map of the period.
#include <string>
#include <vector>

#include "check/sections.h"
#include "platform/ansi_code_page.h"
#include "platform/standard_streams.h"
#include "summary/coverage_map.h"
#include "summary/summary.h"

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
  return StartFigures(settings.columns.size(), check.options.summary,
                      {firstYear, static_cast<std::uint64_t>(first->firstHour)},
                      {lastYear, static_cast<std::uint64_t>(last->lastHour)});
}

void ShowFigures(Check& check) {
  if (!check.figures) return;
  const std::vector<std::string> names = HeaderNames(FirstScan(check));
  const std::vector<std::int32_t>& columns = check.reading.settings.columns;
  if (check.figures->hoursNoted == 0) {
    check.report.Show("Summary: no data file of the period was read, so there are no figures.");
    return;
  }
  check.report.Show("Summary of the period's output cells:");
  for (std::string& line : ColumnFigureLines(*check.figures, columns, names)) {
    check.report.Show(std::move(line));
  }
  const MapCharacters map = check.options.map;
  const bool blocks =
      map == MapCharacters::kBlocks || (map == MapCharacters::kByConsole && BlocksFitTheConsole());
  for (std::string& line : CoverageMap(*check.figures, columns, names, blocks)) {
    check.report.Show(std::move(line));
  }
}
