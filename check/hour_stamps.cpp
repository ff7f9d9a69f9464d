#include "check/hour_stamps.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "check/wording.h"
#include "textio/data_layout.h"
#include "textio/text.h"

namespace {

constexpr std::int64_t kMinutesPerDay = 24 * 60;
// An hour stamped by its end is 60 minutes past its start.
constexpr std::int64_t kLatestStamp = 60;
// Lines in which a date or a time must go on by an hour a line, and an
// hour count by one, to be taken for the line's own: a value that happens
// to count 0, 1, 2 is not an hour count.
constexpr std::uint64_t kStampLinesTried = 3;
// 744 lines are 31 days. An hour of the day from 0 to 23 keeps up for 24 lines and drops out at
// the 25th, where 24 is due.
constexpr std::uint64_t kCountLinesTried = 744;

// Days from 0001-01-01 to the date (Gregorian calendar, year 1 or later).
std::int64_t DayNumber(std::int32_t year, std::uint32_t month, std::uint32_t day) {
  // January and February belong to the year before, so a leap day comes last in its year and does
  // not shift the months ahead of it. Eras of 400 years have 146097 days each.
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  const std::int64_t era = y / 400;
  const std::int64_t yearOfEra = y - era * 400;
  // Months count from March as 0, and 153 days to five months gives the days before each: for May,
  // (153 * 2 + 2) / 5 = 61, which is March's 31 and April's 30.
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra;
}

// The date of day `number` from 0001-01-01 (DayNumber's inverse), as
// "YYYY-MM-DD".
std::string DateOfNumber(std::int64_t number) {
  const std::int64_t era = number / 146097;
  const std::int64_t dayOfEra = number - era * 146097;
  // The leap days come out before the division by 365, or the last day of a leap year would fall
  // into the next: day 1460 gives 1459 / 365 = 3, where 1460 / 365 would be 4.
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
  // Division rounds toward zero, so a remainder with signs that differ takes one off: -30 by 1440
  // gives -1, not 0.
  return value / by - (value % by != 0 && (value < 0) != (by < 0) ? 1 : 0);
}

// Reads 1 to `most` decimal digits at `at`, at least `least`.
bool Digits(std::string_view text, std::size_t& at, std::size_t least, std::size_t most,
            std::uint32_t& value) {
  // `at` moves past the digits read even when they are too few, and digits beyond `most` stay for
  // the caller to refuse. With at most 8 digits asked for, the value fits 32 bits.
  value = 0;
  std::size_t read = 0;
  while (at < text.size() && read < most && IsDecimalDigit(text[at])) {
    value = value * 10 + static_cast<std::uint32_t>(text[at++] - '0');
    ++read;
  }
  return read >= least;
}

// An hour count: digits alone, at most 6 of them; -1 for none.
std::int64_t CountOf(std::string_view cell) {
  if (cell.empty() || cell.size() > 6) return -1;
  std::int64_t value = 0;
  for (char c : cell) {
    // A character below '0' wraps to a large unsigned number, so one comparison refuses both
    // sides.
    const unsigned digit = static_cast<unsigned char>(c) - '0';
    if (digit > 9) return -1;
    value = value * 10 + digit;
  }
  return value;
}

std::optional<std::int64_t> ReadCount(std::string_view cell) {
  const std::int64_t count = CountOf(cell);
  if (count < 0) return std::nullopt;
  return count;
}

}  // namespace

namespace {

// ReadTimeCell as a plain number, -1 for no time: an optional returned
// from the step of each line cost a stall of the store it is built in.
std::int32_t TimeMinute(std::string_view cell) {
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
  std::size_t at = 0;
  std::uint32_t hour = 0, minute = 0, second = 0;
  if (!Digits(cell, at, 1, 2, hour) || at >= cell.size() || cell[at++] != ':') return -1;
  if (!Digits(cell, at, 2, 2, minute)) return -1;
  // Seconds must be well formed but do not count in the result: "7:05:30" gives 7 * 60 + 5 = 425.
  if (at < cell.size()) {
    if (cell[at++] != ':' || !Digits(cell, at, 2, 2, second)) return -1;
  }
  if (at != cell.size() || minute > 59 || second > 59) return -1;
  if (hour > 24 || (hour == 24 && (minute > 0 || second > 0))) return -1;
  return static_cast<std::int32_t>(hour * 60 + minute);
}

}  // namespace

std::optional<std::int32_t> ReadTimeCell(std::string_view cell) {
  const std::int32_t minute = TimeMinute(cell);
  if (minute < 0) return std::nullopt;
  return minute;
}

std::optional<StampRead> ReadDateCell(std::string_view cell) {
  StampRead date;
  std::size_t at = 0;
  std::uint32_t first = 0, second = 0, third = 0;
  // The number of leading digits picks the form: 8 for YYYYMMDD, 4 before a dash or slash, 1 or 2
  // before a dot. "20090329" splits into 20090329 / 10000 = 2009, then 3 and 29.
  if (!Digits(cell, at, 1, 8, first)) return std::nullopt;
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
  // The month's range is tested before MonthLength is asked about it.
  if (date.year < 1900 || date.year > 2100 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > MonthLength(static_cast<std::uint32_t>(date.year), date.month)) {
    return std::nullopt;
  }
  // What follows the date must be a blank or a T and a whole time. A ninth digit or a lone blank
  // at the end makes the cell no date at all.
  if (at == cell.size()) return date;
  if (cell[at] != ' ' && cell[at] != 'T') return std::nullopt;
  date.minuteOfDay = ReadTimeCell(cell.substr(at + 1));
  if (!date.minuteOfDay) return std::nullopt;
  return date;
}

HourStamps::HourStamps(std::int32_t year)
    : year_(year), yearStart_(DayNumber(year, 1, 1) * kMinutesPerDay) {}

bool HourStamps::DayMinuteOf(std::string_view cell, std::int64_t& minute) {
  const std::size_t length = lastDate_.size();
  if (length > 0 && cell.size() >= length &&
      std::memcmp(cell.data(), lastDate_.data(), length) == 0) {
    if (cell.size() == length) {
      minute = lastDayMinute_;
      return true;
    }
    // A match of the first bytes is not enough: "2009-1-1" also begins "2009-1-12", which goes on
    // to the full read below. On a bad time `minute` is still written, so callers must go by the
    // result.
    if (cell[length] == ' ' || cell[length] == 'T') {
      const std::int32_t ofDay = TimeMinute(cell.substr(length + 1));
      minute = lastDayMinute_ + ofDay;
      return ofDay >= 0;
    }
  }
  auto date = ReadDateCell(cell);
  if (!date) return false;
  // The text and its minute change together, and only after a full read, so a later match of the
  // text needs no new test of the date.
  lastDate_.assign(cell.substr(0, date->dateLength));
  lastDayMinute_ = DayNumber(date->year, date->month, date->day) * kMinutesPerDay;
  minute = lastDayMinute_ + date->minuteOfDay.value_or(0);
  return true;
}

void HourStamps::TakeRoles(const FirstCells& line) {
  for (std::size_t i = 0; i < line.count; ++i) {
    if (line.cut[i]) continue;
    const std::string_view cell = line.cells[i];
    if (date_ < 0) {
      if (auto date = ReadDateCell(cell)) {
        date_ = static_cast<int>(i);
        dateHasTime_ = date->minuteOfDay.has_value();
        continue;
      }
    }
    if (time_ < 0 && !dateHasTime_ && ReadTimeCell(cell)) {
      time_ = static_cast<int>(i);
      continue;
    }
    // Several cells may start at 0 or 1, so each is kept as a candidate with its own start, and
    // Note drops those that stop counting.
    if (auto count = ReadCount(cell); count && *count <= 1) {
      counterTried_[i] = true;
      counterStart_[i] = *count;
    }
  }
  // A time found before the date's own time is the date's.
  if (dateHasTime_) time_ = -1;
}

HourStamps::Stamp HourStamps::StampOf(const FirstCells& line) {
  Stamp stamp;
  auto readable = [&](int index) {
    const auto i = static_cast<std::size_t>(index);
    return i < line.count && !line.cut[i];
  };
  if (date_ >= 0) {
    if (!readable(date_) ||
        !DayMinuteOf(line.cells[static_cast<std::size_t>(date_)], stamp.minute)) {
      return {false, 0, 0};
    }
  }
  if (time_ >= 0) {
    const std::int32_t minute =
        readable(time_) ? TimeMinute(line.cells[static_cast<std::size_t>(time_)]) : -1;
    if (minute < 0) return {false, 0, 0};
    // Without a date this is the minute of the day alone. With one, 24:00 adds 1440 and so equals
    // 00:00 of the next day.
    stamp.minute += minute;
  }
  if (counter_ >= 0) {
    stamp.counter =
        readable(counter_) ? CountOf(line.cells[static_cast<std::size_t>(counter_)]) : -1;
    if (stamp.counter < 0) return {false, 0, 0};
  }
  return stamp;
}

bool HourStamps::InPlace(const Stamp& stamp, std::uint64_t hour) const {
  if (!stamp.read) return false;
  // Hour 25 with an offset of 60 is 24 * 60 + 60 = 1500 minutes into the year, 01:00 on 2 January.
  const std::int64_t place = yearStart_ + static_cast<std::int64_t>(hour - 1) * 60 + offset_;
  if (date_ >= 0 && (dateHasTime_ || time_ >= 0)) {
    if (stamp.minute != place) return false;
  } else if (date_ >= 0) {
    // A day alone: the hour's start or its end lies on it.
    const std::int64_t day = stamp.minute / kMinutesPerDay;
    // Hour 24 starts at 23:00 on 1 January and ends at 00:00 on the 2nd, so either date passes.
    if (day != FloorDiv(place, kMinutesPerDay) &&
        day != FloorDiv(place + kLatestStamp, kMinutesPerDay)) {
      return false;
    }
  } else if (time_ >= 0) {
    // Times alone are compared within a day, so a gap of whole days does not show here.
    if ((stamp.minute - place) % kMinutesPerDay != 0) return false;
  }
  if (counter_ >= 0) {
    if (stamp.counter !=
        counterStart_[static_cast<std::size_t>(counter_)] + static_cast<std::int64_t>(hour) - 1) {
      return false;
    }
  }
  return true;
}

std::string HourStamps::Holds(const FirstCells& line) const {
  if (line.empty) return "nothing: the line is empty";
  std::string holds;
  // A cell that reads is shown bare; one that does not is quoted with its cell number, and a
  // missing one is named as "no cell 3".
  auto part = [&](int index, bool reads) {
    const auto i = static_cast<std::size_t>(index);
    std::string text;
    if (i >= line.count) {
      text = "no cell " + std::to_string(i + 1);
    } else if (reads) {
      text = std::string(line.cells[i]);
    } else {
      text =
          Quoted(line.cells[i]) + (line.cut[i] ? "..." : "") + " in cell " + std::to_string(i + 1);
    }
    return text;
  };
  auto readable = [&](int index, auto read) {
    const auto i = static_cast<std::size_t>(index);
    return i < line.count && !line.cut[i] && read(line.cells[i]).has_value();
  };
  if (date_ >= 0) holds = part(date_, readable(date_, ReadDateCell));
  if (time_ >= 0) {
    holds += (holds.empty() ? "" : " ") + part(time_, readable(time_, ReadTimeCell));
  }
  if (counter_ >= 0) {
    const bool reads = readable(counter_, ReadCount);
    holds +=
        std::string(holds.empty() ? "" : ", ") + (reads ? "hour " : "") + part(counter_, reads);
  }
  return holds;
}

std::string HourStamps::TakenFor(std::uint64_t hour) const {
  // The stamp the line would have by this file's way of stamping an hour
  // ("YYYY-MM-DD HH:MM"; of another year's data, by the run's), cut to what
  // the cells say.
  const std::int64_t minute =
      yearStart_ + static_cast<std::int64_t>(hour - 1) * 60 + (otherYearDate_ ? 0 : offset_);
  // For hour 2091 of 2009 with an offset of 60, 87 whole days come off and 180 minutes remain,
  // shown as 2009-03-29 03:00.
  const std::int64_t ofDay = minute - FloorDiv(minute, kMinutesPerDay) * kMinutesPerDay;
  char time[48];
  std::snprintf(time, sizeof time, "%02d:%02d", static_cast<int>(ofDay / 60),
                static_cast<int>(ofDay % 60));
  const std::string shown = DateOfNumber(FloorDiv(minute, kMinutesPerDay)) + " " + time;
  std::string taken;
  // In the full form the date is the first 10 characters and the time starts at the 11th, counted
  // from 0.
  if (date_ >= 0) taken = time_ >= 0 || dateHasTime_ ? shown : shown.substr(0, 10);
  if (date_ < 0 && time_ >= 0) taken = shown.substr(11);
  if (counter_ >= 0) {
    taken += std::string(taken.empty() ? "" : ", ") + "hour " +
             std::to_string(counterStart_[static_cast<std::size_t>(counter_)] +
                            static_cast<std::int64_t>(hour) - 1);
  }
  return taken;
}

void HourStamps::MarkOutOfPlace(std::uint64_t hour, const FirstCells& line) {
  outOfPlace_ = {hour + 1, Holds(line), TakenFor(hour)};
  done_ = true;
}

bool HourStamps::Advances(const Stamp& before, const Stamp& now) const {
  if (!before.read || !now.read) return false;
  const std::int64_t step = now.minute - before.minute;
  if (date_ >= 0 && (dateHasTime_ || time_ >= 0)) return step == 60;
  if (date_ >= 0) return step == 0 || step == kMinutesPerDay;
  // Without a date the step wraps at midnight: 23:00 to 00:00 is -1380, which comes to 60.
  return (step % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay == 60;
}

void HourStamps::TakeOffset() {
  if (date_ >= 0) {
    const std::int64_t offset = first_.minute - yearStart_;
    // Data of 2010 in a file for 2009 starts 525600 minutes off and is taken as another year's. A
    // first line of 2008-12-31 23:00 is 60 minutes early, within the day allowed, and ends below
    // as out of place.
    if (firstDate_.year != year_ && (offset < -kMinutesPerDay || offset > kMinutesPerDay)) {
      otherYearDate_ = firstDateText_;
      otherYear_ = firstDate_.year;
      offset_ = offset;  // its lines are held against each other
      return;
    }
    const bool timed = dateHasTime_ || time_ >= 0;
    // With a time, a first stamp from 00:00 to 01:00 gives the offset for the whole file. A date
    // alone must be 1 January, since its minute is the day's first.
    if (timed ? offset >= 0 && offset <= kLatestStamp : offset == 0) {
      offset_ = offset;
      return;
    }
  } else if (first_.minute <= kLatestStamp) {
    offset_ = first_.minute;
    return;
  }
  // `offset_` is still 0 here, so the first line is said to be taken for the hour from 00:00 on 1
  // January.
  outOfPlace_ = {2, firstHolds_, TakenFor(1)};
  done_ = true;
}

void HourStamps::Note(std::uint64_t hour, const FirstCells& line) {
  if (done_) return;
  if (hour == 1) {
    TakeRoles(line);
    if (date_ >= 0 || time_ >= 0) {
      first_ = before_ = StampOf(line);
      firstHolds_ = Holds(line);
      if (date_ >= 0) {
        const std::string_view cell = line.cells[static_cast<std::size_t>(date_)];
        // The result is there to take: TakeRoles set `date_` because this same cell read as a
        // date.
        firstDate_ = *ReadDateCell(cell);
        firstDateText_ = std::string(cell.substr(0, firstDate_.dateLength));
      }
    }
    return;
  }
  const bool stamped = date_ >= 0 || time_ >= 0;
  if (stamped && hour <= kStampLinesTried) {
    // The date and time go on by an hour a line in the first lines, or
    // they are taken for something else.
    const Stamp now = StampOf(line);
    // One wrong step drops date and time together, without a report, while the hour counts go on
    // being tried. The step is taken from the line before, not from the first.
    if (!Advances(before_, now)) {
      date_ = time_ = -1;
      dateHasTime_ = false;
    }
    before_ = now;
    if (hour == kStampLinesTried && (date_ >= 0 || time_ >= 0)) TakeOffset();
    if (done_) return;
  }
  if (hour <= kCountLinesTried) {
    // An hour count counts on by one through the first month.
    bool tried = false;
    for (std::size_t i = 0; i < kStampCells; ++i) {
      if (!counterTried_[i]) continue;
      auto count = i < line.count && !line.cut[i] ? ReadCount(line.cells[i]) : std::nullopt;
      // One miss drops a candidate for good: a start of 1 must read 5 at hour 5. A count that
      // jumps within these lines is therefore not taken for one, rather than reported.
      counterTried_[i] = count && *count == counterStart_[i] + static_cast<std::int64_t>(hour) - 1;
      tried = tried || counterTried_[i];
      // The leftmost candidate left at hour 744 becomes the count. Until then StampOf and InPlace
      // go by date and time alone.
      if (hour == kCountLinesTried && counterTried_[i] && counter_ < 0) {
        counter_ = static_cast<int>(i);
      }
    }
    if (!tried && date_ < 0 && time_ < 0) done_ = true;  // nothing says
  }
  // The first three lines were judged by their steps and the offset, so the comparison by place
  // starts at hour 4. A file with a count alone is first compared at hour 744.
  if (hour <= kStampLinesTried || (date_ < 0 && time_ < 0 && counter_ < 0)) return;
  if (!InPlace(StampOf(line), hour)) MarkOutOfPlace(hour, line);
}

std::string HourStamps::CellsSaid() const {
  std::vector<std::string> parts;
  auto cell = [](int index) { return "cell " + std::to_string(index + 1); };
  if (date_ >= 0)
    parts.push_back((dateHasTime_ ? "the date and time in " : "the date in ") + cell(date_));
  if (time_ >= 0) parts.push_back("the time in " + cell(time_));
  if (counter_ >= 0) parts.push_back("the hour count in " + cell(counter_));
  std::string said;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Three parts join as "the date in cell 1, the time in cell 2 and the hour count in cell 3";
    // with no part the text is empty.
    said += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
  }
  return said;
}
