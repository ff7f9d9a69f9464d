// The layout of the yearly data files, written once for the control reader,
// the walk, the converter, the check and the sample-data tool.
//
// Two leap rules stand here, as the program has them: the hours of a year
// go by divisibility by 4, the calendar of a date by the Gregorian rule.
// They agree for the years of the series, 2004 to 2014.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Cells a data line has; column numbers run from 1 to this.
inline constexpr std::int32_t kCellsPerLine = 333;

// The cell that marks a missing measurement, which a run replaces with the
// missing code.
inline constexpr std::string_view kMissingCell = "-99";

// Whether `cell` is the missing mark: exactly its bytes, so that "-99.0",
// " -99" and "-099" are values.
constexpr bool IsMissingCell(std::string_view cell) { return cell == kMissingCell; }

// IsMissingCell of the `size` bytes at `cell`, for a cell with at least four
// bytes readable from its start (within a line that goes on past it): the
// first four are compared at once, so that the common cells of three bytes
// ("5.8") cost no second branch. For the run's picker, where IsMissingCell
// made a run take 1.014 and 1.023 times as long at 40 and 333 columns
// (bash bench/run.sh --ab, 40 pairs).
inline bool IsMissingCellWithin(const char* cell, std::size_t size) {
  static_assert(kMissingCell.size() == 3, "the mark and one byte after it are four bytes");
  constexpr auto kMark = std::bit_cast<std::uint32_t>(
      std::array<char, 4>{kMissingCell[0], kMissingCell[1], kMissingCell[2], 0});
  constexpr auto kMarkBytes =
      std::bit_cast<std::uint32_t>(std::array<char, 4>{'\xff', '\xff', '\xff', 0});
  std::uint32_t head;
  std::memcpy(&head, cell, sizeof head);
  return (size == kMissingCell.size()) & ((head & kMarkBytes) == kMark);
}

// The first and the last day of the data, as the control file writes days
// (YYYYMMDD), and their years.
inline constexpr std::string_view kEarliestDay = "20040101";
inline constexpr std::string_view kLatestDay = "20141231";
constexpr std::int32_t YearOfDayText(std::string_view day) {
  std::int32_t year = 0;
  for (char digit : day.substr(0, 4)) year = year * 10 + (digit - '0');
  return year;
}
inline constexpr std::int32_t kFirstDataYear = YearOfDayText(kEarliestDay);
inline constexpr std::int32_t kLastDataYear = YearOfDayText(kLatestDay);

// "Morvela_" + the year in decimal + "_data.xls".
inline std::string DataFileName(std::int32_t year) {
  return "Morvela_" + std::to_string(year) + "_data.xls";
}

// Hour lines after a year's header line: 8784 for a year divisible by 4,
// else 8760.
constexpr std::int32_t HoursInYear(std::int32_t year) { return year % 4 == 0 ? 8784 : 8760; }

// A leap year of the Gregorian calendar.
constexpr bool IsGregorianLeapYear(std::uint32_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days of `month` (1 to 12) of `year` in the Gregorian calendar.
constexpr std::uint32_t MonthLength(std::uint32_t year, std::uint32_t month) {
  constexpr std::uint32_t kLength[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return kLength[month - 1] + (month == 2 && IsGregorianLeapYear(year) ? 1 : 0);
}

struct MonthAndDay {
  std::uint32_t month = 1;  // 1 to 12
  std::uint32_t day = 1;    // 1 to 31
};

// The month and day of day `dayOfYear` (1 for 1 January) of `year`; a day
// past the year's end stays in December.
constexpr MonthAndDay DateOfDay(std::uint32_t year, std::uint32_t dayOfYear) {
  MonthAndDay date{1, dayOfYear};
  while (date.month < 12 && date.day > MonthLength(year, date.month)) {
    date.day -= MonthLength(year, date.month++);
  }
  return date;
}
