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

std::string MissingShare(const PeriodFigures& figures, std::size_t column) {
  const ColumnFigures& cells = figures.columns[column];
  const std::uint64_t missing = cells.minus99 + cells.absent;
  const std::uint64_t hours = figures.hoursNoted;
  if (hours == 0) return "";
  const double share = 100.0 * static_cast<double>(missing) / static_cast<double>(hours);
  char text[32];
  if (missing > 0 && share < 0.05) return "< 0.1 % missing";
  if (missing < hours && share >= 99.95) return "> 99.9 % missing";
  std::snprintf(text, sizeof text, "%.1f %% missing", share);
  return text;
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

std::vector<std::string> ColumnFigureLines(const PeriodFigures& figures,
                                           const std::vector<std::int32_t>& columns,
                                           const std::vector<std::string>& names) {
  std::vector<std::string> lines;
  const std::string indent(9, ' ');
  for (std::size_t i = 0; i < columns.size() && i < figures.columns.size(); ++i) {
    const ColumnFigures& cells = figures.columns[i];
    lines.push_back(ColumnTitle(columns[i], names));
    const std::uint64_t present = figures.hoursNoted - cells.minus99 - cells.absent;
    std::string counts = indent + Count(cells.minus99, "cell -99", "cells -99") + ", " +
                         std::to_string(cells.absent) + " absent, " + MissingShare(figures, i);
    lines.push_back(counts);
    if (present == 0) {
      lines.push_back(indent + "no cell present");
    } else if (cells.numbers == 0) {
      lines.push_back(indent + "text: no cell is a number, the first " +
                      HourShown(cells.firstText) + " " + CellShown(cells.firstTextCell));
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
    if (cells.longestGap == 0) {
      lines.push_back(indent + "no missing hour");
    } else {
      lines.push_back(indent + "longest gap " + Count(cells.longestGap, "hour", "hours") + ", " +
                      HourShown(cells.gapFirst) + " to " + HourShown(cells.gapLast));
    }
  }
  return lines;
}
