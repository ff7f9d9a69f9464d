#include "summary/summary.h"

#include <cstdio>

#include "textio/shown_text.h"

namespace {

// The column of the table where the missing share starts.
constexpr std::size_t kShareColumn = 26;
// Console columns of a cell's text shown; a longer one is cut before the
// character that would not fit, with "..." after it.
constexpr std::size_t kCellShown = 24;
// Console columns of a column's name in the title of its figures.
constexpr std::size_t kNameShown = 60;

std::string Count(std::uint64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// `cell` in quotes, cut after kCellShown columns.
std::string CellShown(const std::string& cell) {
  const std::string shown = Outside(cell);
  if (ConsoleColumns(shown) <= kCellShown) return "\"" + shown + "\"";
  return "\"" + CutToColumns(shown, kCellShown) + "\"...";
}

// "  <number>  <name>" of an output column, its name cut to fit a line.
std::string ColumnTitle(std::int32_t column, const std::vector<std::string>& names) {
  const auto index = static_cast<std::size_t>(column);
  std::string name = index <= names.size() ? NameShown(names[index - 1], kNameShown)
                     : names.empty()       ? ""
                                           : "(past the header)";
  std::string number = std::to_string(column);
  return "  " + std::string(number.size() < 3 ? 3 - number.size() : 0, ' ') + number + "  " + name;
}

}  // namespace

std::string NameShown(std::string_view name, std::size_t columns) {
  std::string shown = Outside(name);
  if (ConsoleColumns(shown) <= columns) return shown;
  return CutToColumns(shown, columns - 3) + "...";
}

std::string ShareShown(std::uint64_t missing, std::uint64_t hours) {
  const double share = 100.0 * static_cast<double>(missing) / static_cast<double>(hours);
  if (missing > 0 && share < 0.05) return "< 0.1";
  if (missing < hours && share >= 99.95) return "> 99.9";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", share);
  return text;
}

std::string MissingShare(const PeriodFigures& figures, std::size_t column) {
  const ColumnFigures& cells = figures.columns[column];
  if (figures.hoursNoted == 0) return "";
  return ShareShown(cells.minus99 + cells.absent + cells.empty, figures.hoursNoted) + " % missing";
}

std::string WithMissingShare(const std::string& row, const PeriodFigures& figures,
                             std::size_t column) {
  std::string share = MissingShare(figures, column);
  if (share.empty()) return row;
  std::string padded = row + ' ';
  const std::size_t columns = ConsoleColumns(padded);
  if (columns < kShareColumn) padded.append(kShareColumn - columns, ' ');
  return padded + share;
}

std::string GapLine(const PeriodFigures& figures, const MissingRun& run) {
  const HoursOfPeriod& period = figures.period;
  // The dates in a column of their own: the length in 11 (96432 hours, the
  // eleven years of the data, take 5 digits).
  const std::string number = std::to_string(run.length);
  std::string line = "         " + std::string(number.size() < 5 ? 5 - number.size() : 0, ' ') +
                     number + (run.length == 1 ? " hour   " : " hours  ") +
                     HourShown(PlaceOf(period, run.first)) + " to " +
                     HourShown(PlaceOf(period, run.first + run.length - 1));
  if (run.afterUnread && run.beforeUnread) return line + ", unread either side";
  if (run.afterUnread) {
    return line + ", after " + std::to_string(YearOfIndex(period, run.first - 1)) + " not read";
  }
  if (run.beforeUnread) {
    return line + ", then " + std::to_string(YearOfIndex(period, run.first + run.length)) +
           " not read";
  }
  return line;
}

std::vector<std::string> ColumnFigureLines(const PeriodFigures& figures, std::size_t index,
                                           std::int32_t column,
                                           const std::vector<std::string>& names,
                                           std::uint64_t listed) {
  std::vector<std::string> lines;
  const std::string indent(9, ' ');
  const ColumnFigures& cells = figures.columns[index];
  lines.push_back(ColumnTitle(column, names));
  const std::uint64_t missing = cells.minus99 + cells.absent + cells.empty;
  lines.push_back(indent + Count(cells.minus99, "cell -99", "cells -99") + ", " +
                  std::to_string(cells.absent) + " absent, " + std::to_string(cells.empty) +
                  " empty, " + MissingShare(figures, index));
  if (missing == figures.hoursNoted) {
    lines.push_back(indent + "no cell present");
  } else if (cells.numbers == 0) {
    lines.push_back(indent + "text: no cell is a number, the first " + HourShown(cells.firstText) +
                    " " + CellShown(cells.firstTextCell));
  } else {
    if (cells.texts > 0) {
      lines.push_back(indent + Count(cells.texts, "cell", "cells") + " no number, the first " +
                      HourShown(cells.firstText) + " " + CellShown(cells.firstTextCell));
    }
    lines.push_back(indent + "smallest " + CellShown(cells.smallestCell) + " at " +
                    HourShown(cells.smallestAt));
    lines.push_back(indent + "largest  " + CellShown(cells.largestCell) + " at " +
                    HourShown(cells.largestAt));
  }
  const std::uint64_t hours = listed == 0 ? kCountedGapHours : listed;
  const RunsFigures runs = RunsOf(figures, cells, hours);
  if (runs.runs == 0) {
    lines.push_back(indent + "no missing hour");
    return lines;
  }
  std::string counts = indent + Count(runs.runs, "gap", "gaps") + " of missing hours, " +
                       (runs.longRuns == 0 ? "none" : std::to_string(runs.longRuns)) + " of " +
                       Count(hours, "hour", "hours") + " or more";
  if (listed == 0) {
    lines.push_back(counts + (runs.runs > 1 ? "; the longest:" : ":"));
    for (const MissingRun& run : runs.longest) lines.push_back(GapLine(figures, run));
    return lines;
  }
  lines.push_back(counts + (runs.longRuns > 0 ? ":" : ""));
  ForEachRun(figures, cells, [&](const MissingRun& run) {
    if (run.length >= listed) lines.push_back(GapLine(figures, run));
  });
  return lines;
}
