#include "summary/coverage_map.h"

#include <algorithm>

#include "textio/shown_text.h"

namespace {

// Console columns of a row's label: its column's number and name.
constexpr std::size_t kLabelWidth = 20;
constexpr std::size_t kCellsWidth = kMapWidth - kLabelWidth;

// How the months of the period group into the map's characters.
struct Grouping {
  std::size_t monthsEach = 1;  // 1 or 3
  std::size_t offset = 0;      // months of the first group before the period
  std::size_t groups = 0;
};

Grouping GroupingOf(const PeriodFigures& figures) {
  const std::size_t months = figures.hoursByMonth.size();
  if (months <= kCellsWidth) return {1, 0, months};
  const std::size_t offset = (figures.firstMonth - 1) % 3;
  return {3, offset, (offset + months + 2) / 3};
}

// "  <number>  <name>" cut or padded to the label's width, in console
// columns: the name is cut before a character that would not fit, and a
// blank always stands before the map's characters.
std::string Label(std::int32_t column, const std::vector<std::string>& names) {
  const auto index = static_cast<std::size_t>(column);
  std::string number = std::to_string(column);
  std::string label =
      CutToColumns(std::string(number.size() < 5 ? 5 - number.size() : 0, ' ') + number + " " +
                       (index <= names.size() ? Outside(names[index - 1]) : ""),
                   kLabelWidth - 1);
  return label + std::string(kLabelWidth - ConsoleColumns(label), ' ');
}

// The ruler: each year's number over its first character, where it fits
// before the next year's (its last two digits where only they fit).
std::string Ruler(const PeriodFigures& figures, const Grouping& grouping) {
  const std::size_t months = figures.hoursByMonth.size();
  const std::size_t firstOffset = figures.firstMonth - 1;
  std::vector<std::pair<std::size_t, std::int32_t>> starts;  // character, year
  for (std::size_t month = 0; month < months; ++month) {
    const std::size_t absolute = firstOffset + month;
    if (month == 0 || absolute % 12 == 0) {
      starts.emplace_back((grouping.offset + month) / grouping.monthsEach,
                          figures.firstYear + static_cast<std::int32_t>(absolute / 12));
    }
  }
  std::string ruler(kLabelWidth, ' ');
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1].first : kCellsWidth;
    const std::size_t room = end - starts[i].first;
    std::string year = std::to_string(starts[i].second);
    if (room < year.size()) year = room >= 2 ? year.substr(year.size() - 2) : "";
    ruler.resize(kLabelWidth + starts[i].first, ' ');
    ruler += year;
  }
  return ruler;
}

}  // namespace

std::string ShareCharacter(std::uint64_t present, std::uint64_t hours, bool blocks) {
  if (present == 0 || hours == 0) return " ";
  if (present >= hours) return blocks ? "\xE2\x96\x88" : "#";           // U+2588
  if (present * 10 >= hours * 9) return blocks ? "\xE2\x96\x93" : "+";  // U+2593
  if (present * 2 >= hours) return blocks ? "\xE2\x96\x92" : "-";       // U+2592
  return blocks ? "\xE2\x96\x91" : ".";                                 // U+2591
}

std::vector<std::string> CoverageMap(const PeriodFigures& figures,
                                     const std::vector<std::int32_t>& columns,
                                     const std::vector<std::string>& names, bool blocks) {
  std::vector<std::string> lines;
  if (figures.hoursByMonth.empty()) return lines;
  const Grouping grouping = GroupingOf(figures);
  lines.push_back(std::string("Coverage: present cells of each ") +
                  (grouping.monthsEach == 1 ? "month" : "quarter") +
                  " of the period, -99 and absent ones not");
  lines.push_back("  " + ShareCharacter(1, 1, blocks) + " all  " + ShareCharacter(9, 10, blocks) +
                  " 90 % to under all  " + ShareCharacter(1, 2, blocks) + " 50 % to under 90 %  " +
                  ShareCharacter(1, 3, blocks) + " under 50 %  blank: none");
  lines.push_back(Ruler(figures, grouping));
  std::vector<std::uint64_t> hours(grouping.groups, 0);
  for (std::size_t month = 0; month < figures.hoursByMonth.size(); ++month) {
    hours[(grouping.offset + month) / grouping.monthsEach] += figures.hoursByMonth[month];
  }
  for (std::size_t i = 0; i < columns.size() && i < figures.columns.size(); ++i) {
    std::vector<std::uint64_t> present(grouping.groups, 0);
    const std::vector<std::uint32_t>& months = figures.columns[i].presentByMonth;
    for (std::size_t month = 0; month < months.size(); ++month) {
      present[(grouping.offset + month) / grouping.monthsEach] += months[month];
    }
    std::string row = Label(columns[i], names);
    for (std::size_t group = 0; group < grouping.groups; ++group) {
      row += ShareCharacter(present[group], hours[group], blocks);
    }
    while (!row.empty() && row.back() == ' ') row.pop_back();
    lines.push_back(row);
  }
  return lines;
}
