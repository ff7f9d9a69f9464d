// The cells that stamp a data line with its own hour, read by their form:
// a date (YYYY-MM-DD, YYYY/MM/DD, DD.MM.YYYY or YYYYMMDD, of a year from
// 1900 to 2100, perhaps followed by a blank or a T and a time), a time (H:MM
// or HH:MM, perhaps with :SS, up to 24:00) and an hour count (digits alone,
// at most 6); and the day numbers of the calendar that hold them against
// each other (hour_stamps.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::int64_t kMinutesPerDay = 24 * 60;

// A date cell's date, with its time where it has one.
struct StampRead {
  std::int32_t year = 0;
  std::uint32_t month = 0;
  std::uint32_t day = 0;
  std::optional<std::int32_t> minuteOfDay;  // 0 to 1440
  std::size_t dateLength = 0;               // bytes of its date part
};

// Days from 0001-01-01 to the date (Gregorian calendar, year 1 or later).
std::int64_t DayNumber(std::int32_t year, std::uint32_t month, std::uint32_t day);

// The date of day `number` from 0001-01-01 (DayNumber's inverse), as
// "YYYY-MM-DD".
std::string DateOfNumber(std::int64_t number);

// `value` divided by `by`, rounded towards minus infinity.
std::int64_t FloorDiv(std::int64_t value, std::int64_t by);

std::optional<StampRead> ReadDateCell(std::string_view cell);

// A time cell's minute of the day (0 to 1440).
std::optional<std::int32_t> ReadTimeCell(std::string_view cell);

// ReadTimeCell's other forms than HH:MM, as TimeMinute gives them.
std::int32_t TimeMinuteOfOtherForm(std::string_view cell);

// ReadTimeCell as a plain number, -1 for no time: an optional returned
// from the step of each line cost a stall of the store it is built in.
// Inline, as the time of every line is read.
inline std::int32_t TimeMinute(std::string_view cell) {
  // The usual form, HH:MM, at once.
  if (cell.size() == 5 && cell[2] == ':') {
    const unsigned h1 = static_cast<unsigned char>(cell[0]) - '0';
    const unsigned h2 = static_cast<unsigned char>(cell[1]) - '0';
    const unsigned m1 = static_cast<unsigned char>(cell[3]) - '0';
    const unsigned m2 = static_cast<unsigned char>(cell[4]) - '0';
    const unsigned hour = h1 * 10 + h2;
    const unsigned minute = m1 * 10 + m2;
    if ((h1 | h2 | m1 | m2) > 9 || minute > 59 || hour > 24 || (hour == 24 && minute > 0)) {
      return -1;
    }
    return static_cast<std::int32_t>(hour * 60 + minute);
  }
  return TimeMinuteOfOtherForm(cell);
}

// An hour count: digits alone, at most 6 of them; -1 for none.
inline std::int64_t CountOf(std::string_view cell) {
  if (cell.empty() || cell.size() > 6) return -1;
  std::int64_t value = 0;
  for (char c : cell) {
    const unsigned digit = static_cast<unsigned char>(c) - '0';
    if (digit > 9) return -1;
    value = value * 10 + digit;
  }
  return value;
}

std::optional<std::int64_t> ReadCount(std::string_view cell);
