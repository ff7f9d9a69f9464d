#include "extract/yearly_walk.h"

#include "control/control_stop.h"
#include "extract/row_converter.h"
#include "textio/line_reader.h"
#include "textio/line_writer.h"
#include "textio/number.h"
#include "textio/output_first.h"

std::int32_t YearOfDay(std::string_view day) {
  std::int32_t year = 0;
  ConvertSigned(day.substr(0, 4), year);  // a failure leaves 0
  return year;
}

HourWindow WholeYearWindow(std::int32_t year) { return HourWindow{1, HoursInYear(year)}; }

std::optional<std::int32_t> CalendarDayOfYear(std::string_view date) {
  std::uint32_t year = 0;
  std::uint32_t month = 0;
  std::uint32_t day = 0;
  if (date.size() != 8 || !ConvertUnsigned(date.substr(0, 4), year) ||
      !ConvertUnsigned(date.substr(4, 2), month) || !ConvertUnsigned(date.substr(6, 2), day)) {
    return std::nullopt;
  }
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  if (day < 1 || day > MonthLength(year, month)) return std::nullopt;
  for (std::uint32_t before = 1; before < month; ++before) day += MonthLength(year, before);
  return static_cast<std::int32_t>(day);
}

std::int32_t DayOfYear(std::string_view date) {
  std::optional<std::int32_t> day = CalendarDayOfYear(date);
  if (!day) StopWithControlFileError(std::string(date));
  return *day;
}

HourWindow PeriodWindow(const ExtractionSettings& settings, std::int32_t year) {
  HourWindow window = WholeYearWindow(year);
  if (year == YearOfDay(settings.firstDay))
    window.firstHour = DayOfYear(settings.firstDay) * 24 - 23;
  if (year == YearOfDay(settings.lastDay)) window.lastHour = DayOfYear(settings.lastDay) * 24;
  return window;
}

namespace {

// Walks the years of the period: opens each year's file through `files`,
// converts the first year's header line and every hour line of the period
// into `output`, and gives the number of hour lines.
std::int32_t ExtractYears(const ExtractionSettings& settings, RowConverter& converter,
                          FileSystem& files, LineWriter& output) {
  std::int32_t hoursExtracted = 0;
  const std::int32_t firstYear = YearOfDay(settings.firstDay);
  const std::int32_t lastYear = YearOfDay(settings.lastDay);
  const std::size_t cells = converter.CellsNeeded();
  LineReader input(files);
  for (std::int32_t year = firstYear; year <= lastYear; ++year) {
    input.Open(DataFileName(year));
    SplitLine split;  // a line and its cells, from the reader to the converter
    if (year == firstYear) {
      input.ReadLine(cells, split);
      converter.Convert(split, output);
    } else {
      input.ReadLine(LineReader::kNoCell);  // a later year's header line
    }
    // The days are tested only here: a bad first day after the header line
    // is written, a bad last day once the earlier years are extracted.
    const HourWindow window = PeriodWindow(settings, year);
    for (std::int32_t hour = 1; hour < window.firstHour; ++hour) {
      input.ReadLine(LineReader::kNoCell);
    }
    for (std::int32_t hour = window.firstHour; hour <= window.lastHour; ++hour) {
      input.ReadLine(cells, split);
      converter.Convert(split, output);
      ++hoursExtracted;
    }
    input.Close();
  }
  return hoursExtracted;
}

}  // namespace

std::int32_t RunExtraction(const ExtractionSettings& settings, FileSystem& files) {
  RowConverter converter(settings);
  LineWriter output(files);
  output.Create(settings.outputName);
  OutputFirst ordered(files, output);
  std::int32_t hoursExtracted =
      ordered.Run([&] { return ExtractYears(settings, converter, ordered, output); });
  output.Close();
  return hoursExtracted;
}
