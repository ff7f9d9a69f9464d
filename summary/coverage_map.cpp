#include "summary/coverage_map.h"

#include <algorithm>

#include "summary/missing_runs.h"
#include "textio/shown_text.h"

namespace {

constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The unit of `units` that the period's hour `index` lies in.
std::size_t UnitOfIndex(const std::vector<UnitStart>& units, std::uint64_t index) {
  auto after =
      std::upper_bound(units.begin(), units.end(), index,
                       [](std::uint64_t at, const UnitStart& unit) { return at < unit.start; });
  return static_cast<std::size_t>(after - units.begin()) - 1;
}

// A text of the ruler at character `at` of the map's cells; an optional
// one only where it keeps no other out.
struct Mark {
  std::size_t at = 0;
  std::string text;
  bool optional = false;
};

// The years line: each year's number over its first character, where it
// fits with a blank before the next year's; its last two digits where only
// they fit so.
std::string YearsLine(const std::vector<Mark>& years) {
  std::string line;
  for (std::size_t i = 0; i < years.size(); ++i) {
    const std::size_t end = i + 1 < years.size() ? years[i + 1].at - 1 : kMapCells;
    const std::size_t room = end - years[i].at;
    std::string year = years[i].text;
    if (room < year.size()) year = room >= 2 ? year.substr(year.size() - 2) : "";
    line.resize(years[i].at, ' ');
    line += year;
  }
  return line;
}

// A line of marks, each where a blank parts it from the one before: one
// that would touch or overlap it is left out, and so is an optional one
// that would keep the next one out. No mark runs past the map's cells.
std::string MarksLine(const std::vector<Mark>& marks) {
  std::string line;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const Mark& mark = marks[i];
    const std::size_t end = mark.at + mark.text.size();
    if ((!line.empty() && mark.at < line.size() + 1) || end > kMapCells) continue;
    if (mark.optional && i + 1 < marks.size() && end + 1 > marks[i + 1].at) continue;
    line.resize(mark.at, ' ');
    line += mark.text;
  }
  return line;
}

// The years of a map of months, quarters or weeks: each at the unit that
// holds its 1 January, the first year at the first unit.
std::vector<Mark> YearMarks(const HoursOfPeriod& period, const std::vector<UnitStart>& units) {
  std::vector<Mark> years{{0, std::to_string(units.front().date.year), false}};
  for (const UnitStart& month : MonthStarts(period)) {
    if (month.date.month != 1) continue;
    const std::size_t at = UnitOfIndex(units, month.start);
    if (at == years.back().at) {
      years.back().text = std::to_string(month.date.year);
    } else {
      years.push_back({at, std::to_string(month.date.year), false});
    }
  }
  return years;
}

// The months of a map of weeks or days: each month's name at the unit that
// holds its 1st; before them the period's first month, where the period
// begins later, as far as it fits ("Mar 2009", "Mar" or "M"). With `year`,
// January's name and the first one shown go with the year.
std::vector<Mark> MonthMarks(const HoursOfPeriod& period, const std::vector<UnitStart>& units,
                             bool year) {
  auto name = [&](const Date& date, bool withYear) {
    std::string text = kMonthNames[date.month - 1];
    return withYear ? text + " " + std::to_string(date.year) : text;
  };
  const std::vector<UnitStart> starts = MonthStarts(period);
  std::vector<Mark> marks;
  bool yearShown = false;
  if (starts.empty() || starts.front().start != 0) {
    const std::size_t room = starts.empty() ? kMapCells : UnitOfIndex(units, starts.front().start);
    const Date& first = units.front().date;
    for (std::string text :
         {name(first, year), name(first, false), name(first, false).substr(0, 1)}) {
      if (text.size() + 1 > room) continue;
      yearShown = text.size() > 3;
      marks.push_back({0, text, false});
      break;
    }
  }
  for (const UnitStart& month : starts) {
    marks.push_back({UnitOfIndex(units, month.start),
                     name(month.date, year && (month.date.month == 1 || !yearShown)), false});
    yearShown = true;
  }
  return marks;
}

// The days of a map of days: the 1st, 5th, 10th, 15th, 20th and 25th of
// each month, and before them the period's first day where it keeps none
// out. None on the 30th, which would keep the next month's 1st out.
std::vector<Mark> DayMarks(const std::vector<UnitStart>& units) {
  std::vector<Mark> marks;
  for (std::size_t at = 0; at < units.size(); ++at) {
    const std::uint32_t day = units[at].date.day;
    const bool regular = day == 1 || (day % 5 == 0 && day < 30);
    if (regular || at == 0) marks.push_back({at, std::to_string(day), !regular});
  }
  return marks;
}

// The ruler of the map: two lines under the map's labels.
std::vector<std::string> Ruler(const HoursOfPeriod& period, const std::vector<UnitStart>& units,
                               MapUnit unit) {
  std::string years;
  std::string second;
  switch (unit) {
    case MapUnit::kDay:
      years = MarksLine(MonthMarks(period, units, true));
      second = MarksLine(DayMarks(units));
      break;
    case MapUnit::kWeek:
      years = YearsLine(YearMarks(period, units));
      second = MarksLine(MonthMarks(period, units, false));
      break;
    case MapUnit::kMonth:
      years = YearsLine(YearMarks(period, units));
      for (const UnitStart& month : units) second += kMonthNames[month.date.month - 1][0];
      break;
    case MapUnit::kQuarter:
      years = YearsLine(YearMarks(period, units));
      for (const UnitStart& quarter : units) {
        second += static_cast<char>('1' + (quarter.date.month - 1) / 3);
      }
      break;
  }
  const std::string labels(kLabelWidth, ' ');
  return {labels + years, labels + second};
}

// The legend of the map's characters, in two lines.
std::vector<std::string> Legend(bool blocks) {
  auto c = [&](Coverage coverage) { return CoverageCharacter(coverage, blocks); };
  return {"  " + c(Coverage::kAll) + " all   " + c(Coverage::kNearly) + " 99 to under 100 %   " +
              c(Coverage::kMost) + " 90 to under 99 %   " + c(Coverage::kHalf) +
              " 50 to under 90 %",
          "  " + c(Coverage::kSome) + " above 0 to under 50 %   blank: none   " +
              c(Coverage::kGap) + " holds a gap of 24 hours or more"};
}

}  // namespace

Coverage CoverageOf(std::uint64_t present, std::uint64_t hours, bool gap) {
  if (present == 0 || hours == 0) return Coverage::kNone;
  if (present >= hours) return Coverage::kAll;
  if (gap) return Coverage::kGap;
  if (present * 100 >= hours * 99) return Coverage::kNearly;
  if (present * 10 >= hours * 9) return Coverage::kMost;
  if (present * 2 >= hours) return Coverage::kHalf;
  return Coverage::kSome;
}

std::string CoverageCharacter(Coverage coverage, bool blocks) {
  switch (coverage) {
    case Coverage::kAll:
      return blocks ? "\xE2\x96\x88" : "#";  // U+2588 full block
    case Coverage::kNearly:
      return blocks ? "\xE2\x96\x93" : "=";  // U+2593 dark shade
    case Coverage::kMost:
      return blocks ? "\xE2\x96\x84" : "+";  // U+2584 lower half block
    case Coverage::kHalf:
      return blocks ? "\xE2\x96\x91" : "-";  // U+2591 light shade
    case Coverage::kSome:
      return blocks ? "\xC2\xB7" : ".";  // U+00B7 middle dot
    case Coverage::kNone:
      return " ";
    case Coverage::kGap:
      return "!";
  }
  return " ";
}

std::size_t UnitCount(const HoursOfPeriod& period, MapUnit unit) {
  return UnitsOf(period, unit).size();
}

MapUnit FinestUnitThatFits(const HoursOfPeriod& period) {
  for (MapUnit unit : {MapUnit::kDay, MapUnit::kWeek, MapUnit::kMonth}) {
    if (UnitCount(period, unit) <= kMapCells) return unit;
  }
  return MapUnit::kQuarter;
}

std::string RowLabel(std::int32_t column, const std::vector<std::string>& names) {
  const auto index = static_cast<std::size_t>(column);
  std::string number = std::to_string(column);
  std::string label =
      CutToColumns(std::string(number.size() < 5 ? 5 - number.size() : 0, ' ') + number + " " +
                       (index <= names.size() ? Outside(names[index - 1]) : ""),
                   kLabelWidth - 1);
  return label + std::string(kLabelWidth - ConsoleColumns(label), ' ');
}

std::vector<std::string> CoverageMap(const PeriodFigures& figures,
                                     const std::vector<std::int32_t>& columns,
                                     const std::vector<std::string>& names, MapUnit unit,
                                     bool blocks) {
  std::vector<std::string> lines;
  const HoursOfPeriod& period = figures.period;
  if (period.count == 0) return lines;
  const std::vector<UnitStart> units = UnitsOf(period, unit);
  lines.push_back(std::string("Coverage: present cells of each ") + UnitName(unit) +
                  (unit == MapUnit::kWeek ? " from Monday" : "") + " (not -99, absent or empty)");
  for (std::string& line : Legend(blocks)) lines.push_back(std::move(line));
  for (std::string& line : Ruler(period, units, unit)) lines.push_back(std::move(line));
  std::vector<std::uint64_t> starts;
  for (const UnitStart& each : units) starts.push_back(each.start);
  const std::vector<std::uint64_t> noted = NotedInSpans(figures, starts);
  for (std::size_t i = 0; i < columns.size() && i < figures.columns.size(); ++i) {
    const std::vector<SpanMissing> missing =
        MissingInSpans(figures, figures.columns[i], starts, kMarkedGapHours);
    std::string row = RowLabel(columns[i], names);
    for (std::size_t at = 0; at < units.size(); ++at) {
      const std::uint64_t to = at + 1 < units.size() ? starts[at + 1] : period.count;
      row += CoverageCharacter(
          CoverageOf(noted[at] - missing[at].missing, to - starts[at], missing[at].longRun),
          blocks);
    }
    while (!row.empty() && row.back() == ' ') row.pop_back();
    lines.push_back(row);
  }
  return lines;
}
