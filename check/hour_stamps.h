// The data's own date, time and hour count, where a data line carries them
// in its first cells, held against the hour that a run takes the line for:
// its place in the year, one line an hour from 1 January, 00:00. A
// heuristic: the cells are recognised by their form in the year's first
// hour lines, and a file without such cells gives nothing to say.
//
// The first hour line decides which cells carry what, among its first
// kStampCells cells: the first that reads as a date (YYYY-MM-DD, YYYY/MM/DD,
// DD.MM.YYYY or YYYYMMDD, of a year from 1900 to 2100, perhaps followed by
// a blank or a T and a time) and the first other that reads as a time (H:MM
// or HH:MM, perhaps with :SS, up to 24:00), where they go on by an hour a
// line in the next two lines (a date alone by none or a day); and the first
// that reads 0 or 1 and counts on by one through the first 744 lines, a
// month (an hour count). Its date and
// time also fix the data's way of stamping an hour: by its start or its end
// (00:00 or 01:00 for the first hour, with any minute in between), so that
// a file stamped by the hours' starts that lacks its first hour cannot be
// told from one stamped by their ends. A date alone tells days, not hours.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "summary/cell_figures.h"

// The cells of a line that are looked at: its first ones.
inline constexpr std::size_t kStampCells = 8;

// The first cells of an hour line, as far as it has them (`count`); a cell
// may be cut to its first bytes, with `cut` set (such a cell reads as no
// date, time or count).
struct FirstCells {
  std::array<std::string_view, kStampCells> cells{};
  std::array<bool, kStampCells> cut{};
  std::size_t count = 0;
  bool empty = false;  // the line has no byte at all
};

// A date cell's date, with its time where it has one.
struct StampRead {
  std::int32_t year = 0;
  std::uint32_t month = 0;
  std::uint32_t day = 0;
  std::optional<std::int32_t> minuteOfDay;  // 0 to 1440
  std::size_t dateLength = 0;               // bytes of its date part
};

// The first hour line whose own stamp is not the hour a run takes it for.
struct LineOutOfPlace {
  std::uint64_t line = 0;  // of the file, from 1 for the header; 0 for none
  std::string holds;       // what its cells say: "2009-03-29 03:00, hour 2091"
  std::string takenFor;    // what a run takes it for, in the same form
};

class HourStamps {
 public:
  explicit HourStamps(std::int32_t year);

  // Each hour line of the file in order, `hour` from 1.
  void Note(std::uint64_t hour, const FirstCells& line);

  // True when a cell of the first hour lines carries a date, a time or an
  // hour count.
  bool Found() const { return date_ >= 0 || time_ >= 0 || counter_ >= 0; }
  // Which cells carry what: "the date in cell 1, the time in cell 2".
  std::string CellsSaid() const;
  // The first hour line's date as it writes it, when that lies in another
  // year than the file's, and not within a day of its start; and that
  // year.
  const std::optional<std::string>& otherYearDate() const { return otherYearDate_; }
  std::int32_t otherYear() const { return otherYear_; }
  // The first hour line out of place; where no cell says, none. In a file
  // of another year's data (otherYearDate) the lines are held against the
  // first one's stamp.
  const LineOutOfPlace& outOfPlace() const { return outOfPlace_; }

 private:
  // The minute that a line's cells say, from 0001-01-01 00:00 (a date
  // alone says its day's first minute); nothing where a cell of a role
  // does not read.
  struct Stamp {
    bool read = true;
    std::int64_t minute = 0;
    std::int64_t counter = 0;
  };
  void TakeRoles(const FirstCells& line);
  // Whether the stamp goes on by an hour from one line to the next.
  bool Advances(const Stamp& before, const Stamp& now) const;
  // The data's way of stamping an hour, from the first line's stamp; a
  // first line of another year, or out of place.
  void TakeOffset();
  Stamp StampOf(const FirstCells& line);
  // The minute a date cell says, its date from the last one read where it
  // is the same (a date changes once a day), with its time where it has
  // one. False where it reads as no date.
  bool DayMinuteOf(std::string_view cell, std::int64_t& minute);
  bool InPlace(const Stamp& stamp, std::uint64_t hour) const;
  std::string Holds(const FirstCells& line) const;
  std::string TakenFor(std::uint64_t hour) const;
  void MarkOutOfPlace(std::uint64_t hour, const FirstCells& line);

  std::int32_t year_;
  std::int64_t yearStart_;  // its first minute
  std::string lastDate_;    // the date part of the last date cell read
  std::int64_t lastDayMinute_ = 0;
  int date_ = -1;  // the cell (from 0) of each role, -1 for none
  bool dateHasTime_ = false;
  int time_ = -1;
  int counter_ = -1;
  // Hour counts being tried: cells that read 0 or 1 in the first hour line.
  std::array<std::int64_t, kStampCells> counterStart_{};
  std::array<bool, kStampCells> counterTried_{};
  std::int64_t offset_ = 0;  // minutes from a line's hour to its stamp
  // The first line's stamp and what it holds, and the last line's stamp.
  Stamp first_;
  Stamp before_;
  std::string firstHolds_;
  StampRead firstDate_;
  std::string firstDateText_;
  std::optional<std::string> otherYearDate_;
  std::int32_t otherYear_ = 0;
  bool done_ = false;  // nothing more to look at
  LineOutOfPlace outOfPlace_;
};

std::optional<StampRead> ReadDateCell(std::string_view cell);
// A time cell's minute of the day (0 to 1440).
std::optional<std::int32_t> ReadTimeCell(std::string_view cell);
