/*
 * Turns the text of stamp cells into numbers that can be compared: dates with an optional time,
 * minutes of the day and running day numbers. The readers move a position through the cell by
 * means of Digits, and a cell with anything left over is refused as a whole. DayNumber and
 * DateOfNumber are pure arithmetic over years that begin in March, so that a leap day is the last
 * day of its year.
 */
#include "check/stamp_cells.h"

#include <cstdio>

#include "textio/data_layout.h"
#include "textio/text.h"

namespace {

// Reads 1 to `most` decimal digits at `at`, at least `least`.
bool Digits(std::string_view text, std::size_t& at, std::size_t least, std::size_t most,
            std::uint32_t& value) {
  value = 0;
  std::size_t read = 0;
  // Stopping at `most` leaves a surplus digit for the caller to refuse: in "7:055" the last 5
  // stands where a colon or the end must be.
  while (at < text.size() && read < most && IsDecimalDigit(text[at])) {
    value = value * 10 + static_cast<std::uint32_t>(text[at++] - '0');
    ++read;
  }
  return read >= least;
}

}  // namespace

std::int64_t DayNumber(std::int32_t year, std::uint32_t month, std::uint32_t day) {
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  const std::int64_t era = y / 400;
  const std::int64_t yearOfEra = y - era * 400;
  // Days before the month, counted from March: 0 for March, 155 / 5 = 31 for April, 308 / 5 = 61
  // for May.
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra;
}

std::string DateOfNumber(std::int64_t number) {
  // The division truncates, so the number must not be negative.
  const std::int64_t era = number / 146097;
  const std::int64_t dayOfEra = number - era * 146097;
  // Takes the leap days out before dividing by 365. The last term matters on the final day of the
  // 400 years: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
  const std::int64_t day = dayOfYear - (153 * shifted + 2) / 5 + 1;
  const std::int64_t month = shifted < 10 ? shifted + 3 : shifted - 9;
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(year),
                static_cast<int>(month), static_cast<int>(day));
  return text;
}

std::int64_t FloorDiv(std::int64_t value, std::int64_t by) {
  // Division truncates towards zero, so an inexact quotient of unlike signs is one too high: -1 by
  // 1440 gives 0, corrected to -1.
  return value / by - (value % by != 0 && (value < 0) != (by < 0) ? 1 : 0);
}

std::optional<std::int64_t> ReadCount(std::string_view cell) {
  const std::int64_t count = CountOf(cell);
  if (count < 0) return std::nullopt;
  return count;
}

std::int32_t TimeMinuteOfOtherForm(std::string_view cell) {
  std::size_t at = 0;
  std::uint32_t hour = 0, minute = 0, second = 0;
  if (!Digits(cell, at, 1, 2, hour) || at >= cell.size() || cell[at++] != ':') return -1;
  if (!Digits(cell, at, 2, 2, minute)) return -1;
  if (at < cell.size()) {
    if (cell[at++] != ':' || !Digits(cell, at, 2, 2, second)) return -1;
  }
  // Seconds are checked but dropped: "7:05:30" gives 425.
  if (at != cell.size() || minute > 59 || second > 59) return -1;
  if (hour > 24 || (hour == 24 && (minute > 0 || second > 0))) return -1;
  return static_cast<std::int32_t>(hour * 60 + minute);
}

std::optional<std::int32_t> ReadTimeCell(std::string_view cell) {
  const std::int32_t minute = TimeMinute(cell);
  if (minute < 0) return std::nullopt;
  return minute;
}

std::optional<StampRead> ReadDateCell(std::string_view cell) {
  StampRead date;
  std::size_t at = 0;
  std::uint32_t first = 0, second = 0, third = 0;
  if (!Digits(cell, at, 1, 8, first)) return std::nullopt;
  // The number of digits read selects the form. A ninth digit is still in the cell and fails the
  // test for a blank or T below.
  if (at == 8) {  // YYYYMMDD
    date = {static_cast<std::int32_t>(first / 10000), first / 100 % 100, first % 100, {}, 8};
  } else if (at == 4 && at < cell.size() && (cell[at] == '-' || cell[at] == '/')) {
    const char separator = cell[at++];
    if (!Digits(cell, at, 1, 2, second) || at >= cell.size() || cell[at++] != separator ||
        !Digits(cell, at, 1, 2, third)) {
      return std::nullopt;
    }
    date = {static_cast<std::int32_t>(first), second, third, {}, at};
  } else if (at <= 2 && at < cell.size() && cell[at] == '.') {
    ++at;
    if (!Digits(cell, at, 1, 2, second) || at >= cell.size() || cell[at++] != '.' ||
        !Digits(cell, at, 4, 4, third)) {
      return std::nullopt;
    }
    date = {static_cast<std::int32_t>(third), second, first, {}, at};
  } else {
    return std::nullopt;
  }
  // The month is checked before MonthLength is asked about it.
  if (date.year < 1900 || date.year > 2100 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > MonthLength(static_cast<std::uint32_t>(date.year), date.month)) {
    return std::nullopt;
  }
  if (at == cell.size()) return date;
  if (cell[at] != ' ' && cell[at] != 'T') return std::nullopt;
  date.minuteOfDay = ReadTimeCell(cell.substr(at + 1));
  if (!date.minuteOfDay) return std::nullopt;
  return date;
}
