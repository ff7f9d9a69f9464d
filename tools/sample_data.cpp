/*
 * Builds a year of made-up measurements in memory and writes it out in pieces. The writer puts the
 * header first, then asks for one line per hour, counted from 1. Each cell is computed from year,
 * hour and column alone, with a hash in place of a random generator, so no state passes between
 * cells and lines can be made in any order.
 */
#include "tools/sample_data.h"

#include <cstdio>

#include "platform/file.h"
#include "textio/data_layout.h"

namespace {

// The first four names must stay in step with the cases for columns 1 to 4 in SampleHourLine.
constexpr const char* kNamedColumns[] = {
    "Date",     "Time",    "DayOfYear", "HourOfYear", "T_air_2m", "T_air_10m", "RH_2m",
    "P_atm",    "WS_10m",  "WD_10m",    "WS_max",     "Rad_glob", "Rad_net",   "Rad_PAR",
    "Precip",   "T_soil5", "T_soil20",  "SWC_10",     "SWC_30",   "Snow",      "CO2_flux",
    "H2O_flux", "H_flux",  "LE_flux",   "G_flux",     "u_star",   "VPD",       "T_dew",
};

// Unsigned arithmetic wraps modulo 2^64, so the result does not depend on the platform.
std::uint64_t Mix(std::uint64_t x) {  // splitmix64
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// A measurement in tenths: a daily and a yearly swing around a level that
// differs per column, plus noise.
int MeasurementTenths(int year, int hour, int column) {
  int level = (column * 37) % 300 - 50;
  // A triangle wave that peaks where hour % 24 is 12. For hour 12 and column 5, level is 135,
  // daily 12 * 6 * 3 = 216 and yearly 0, so the cell lies between 32.1 and 38.1.
  int daily = ((hour % 24) < 12 ? (hour % 24) : 24 - (hour % 24)) * (column % 7 + 1) * 3;
  int yearly = ((hour / 24) % 365 < 182 ? (hour / 24) % 365 : 365 - (hour / 24) % 365) / 2;
  std::uint64_t noise =
      Mix((std::uint64_t(year) << 40) ^ (std::uint64_t(hour) << 12) ^ std::uint64_t(column));
  return level + daily + yearly + int(noise % 61) - 30;
}

}  // namespace

std::string SampleHeaderLine(int columns) {
  std::string line;
  for (int c = 1; c <= columns; ++c) {
    if (c > 1) line += '\t';
    if (c <= int(std::size(kNamedColumns))) {
      line += kNamedColumns[c - 1];
    } else {
      char name[16];
      std::snprintf(name, sizeof name, "Var%03d", c);
      line += name;
    }
  }
  return line;
}

std::string SampleHourLine(int year, int hour, int columns) {
  // Hour 24 is still day 1, at 23:00; hour 25 is day 2, at 00:00.
  int dayOfYear = (hour - 1) / 24 + 1;
  MonthAndDay date =
      DateOfDay(static_cast<std::uint32_t>(year), static_cast<std::uint32_t>(dayOfYear));
  char cell[32];
  std::string line;
  for (int c = 1; c <= columns; ++c) {
    if (c > 1) line += '\t';
    std::uint64_t draw =
        Mix((std::uint64_t(year) << 48) ^ (std::uint64_t(hour) << 20) ^ std::uint64_t(c));
    if (c == 1) {
      std::snprintf(cell, sizeof cell, "%04d-%02u-%02u", year, date.month, date.day);
    } else if (c == 2) {
      std::snprintf(cell, sizeof cell, "%02d:00", (hour - 1) % 24);
    } else if (c == 3) {
      std::snprintf(cell, sizeof cell, "%d", dayOfYear);
    } else if (c == 4) {
      std::snprintf(cell, sizeof cell, "%d", hour);
    } else if (draw % 50 == 0) {
      line += kMissingCell;
      // Skips the append below, since cell still holds an earlier column's text.
      continue;
    } else {
      int tenths = MeasurementTenths(year, hour, c);
      int whole = tenths / 10;
      int rest = tenths % 10;
      if (rest < 0) rest = -rest;
      // Division drops the sign when whole is 0, so -7 tenths needs the explicit minus to give
      // "-0.7".
      std::snprintf(cell, sizeof cell, "%s%d.%d", tenths < 0 && whole == 0 ? "-" : "", whole, rest);
    }
    line += cell;
  }
  return line;
}

bool WriteSampleYear(const std::string& folder, int year, int columns) {
  // Created as the program creates its output: never over anything that has
  // the name, and on Windows through the wide calls on the long full path.
  platform::File file;
  if (file.CreateNew(folder + "/" + DataFileName(year)) != 0) return false;
  std::string text = SampleHeaderLine(columns) + "\r\n";
  bool ok = true;
  for (int hour = 1; hour <= HoursInYear(year); ++hour) {
    text += SampleHourLine(year, hour, columns);
    text += "\r\n";
    if (text.size() > (1u << 20)) {
      // After a failed write the later ones are skipped, but text is still cleared and stays
      // small.
      ok = ok && file.Write(text.data(), text.size()) == 0;
      text.clear();
    }
  }
  ok = ok && file.Write(text.data(), text.size()) == 0;
  // Close comes first so that it runs even after a failed write.
  return file.Close() == 0 && ok;
}
