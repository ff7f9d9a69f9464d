#include "summary/year_table.h"

#include "summary/coverage_map.h"
#include "summary/hour_bits.h"
#include "summary/summary.h"

namespace {

constexpr std::size_t kCellWidth = 7;

std::string RightAligned(const std::string& text) {
  return std::string(text.size() < kCellWidth ? kCellWidth - text.size() : 0, ' ') + text;
}

}  // namespace

std::vector<std::string> YearTable(const PeriodFigures& figures,
                                   const std::vector<std::int32_t>& columns,
                                   const std::vector<std::string>& names) {
  std::vector<std::string> lines;
  const HoursOfPeriod& period = figures.period;
  if (period.count == 0) return lines;
  lines.push_back("Missing share of each year's hours in the period, in %:");
  bool unread = false;
  for (std::int32_t from = period.first.year; from <= LastYear(period);
       from += static_cast<std::int32_t>(kYearsABlock)) {
    const std::int32_t to =
        std::min(LastYear(period), from + static_cast<std::int32_t>(kYearsABlock) - 1);
    std::string years(kLabelWidth, ' ');
    for (std::int32_t year = from; year <= to; ++year) years += RightAligned(std::to_string(year));
    lines.push_back(years);
    for (std::size_t i = 0; i < columns.size() && i < figures.columns.size(); ++i) {
      const std::uint64_t* missing = figures.missing.data() + figures.columns[i].missingFrom;
      std::string row = RowLabel(columns[i], names);
      for (std::int32_t year = from; year <= to; ++year) {
        const std::uint64_t start = YearStart(period, year);
        const std::uint64_t end = YearEnd(period, year);
        const std::uint64_t read = CountBits(figures.noted.data(), start, end);
        unread = unread || read == 0;
        row += RightAligned(read == 0 ? "-" : ShareShown(CountBits(missing, start, end), read));
      }
      lines.push_back(row);
    }
  }
  if (unread) lines.push_back("  -: the year's data file was not read");
  return lines;
}
