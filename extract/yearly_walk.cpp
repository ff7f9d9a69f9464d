#include "extract/yearly_walk.h"

#include <new>

#include "control/control_stop.h"
#include "extract/row_converter.h"
#include "textio/line_reader.h"
#include "textio/line_writer.h"
#include "textio/number.h"

namespace {

bool IsGregorianLeapYear(std::uint32_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::int32_t YearOf(std::string_view day) {
  std::int32_t year = 0;
  ConvertSigned(day.substr(0, 4), year);  // a failure leaves 0
  return year;
}

// The next line of `input`. Before the reader has to read from its file, the
// output's due blocks go out, so the system sees reads and writes in the
// order of a writer that writes each block the moment it is due.
std::string_view NextLine(LineReader& input, LineWriter& output,
                          CallSite caller = CallSite::Here()) {
  std::string_view line;
  if (input.TakeBufferedLine(line)) return line;
  output.WriteDueBlocks(caller);
  return input.ReadLine(caller);
}

}  // namespace

HourWindow WholeYearWindow(std::int32_t year) {
  return HourWindow{1, year % 4 == 0 ? 8784 : 8760};
}

std::int32_t DayOfYear(std::string_view date) {
  static constexpr std::uint32_t kDaysBefore[] = {0,   31,  59,  90,  120, 151,
                                                  181, 212, 243, 273, 304, 334};
  static constexpr std::uint32_t kMonthLength[] = {31, 28, 31, 30, 31, 30,
                                                   31, 31, 30, 31, 30, 31};
  std::uint32_t year = 0;
  std::uint32_t month = 0;
  std::uint32_t day = 0;
  if (date.size() != 8 || !ConvertUnsigned(date.substr(0, 4), year) || !ConvertUnsigned(date.substr(4, 2), month) ||
      !ConvertUnsigned(date.substr(6, 2), day)) {
    StopWithControlFileError(std::string(date));
  }
  if (year < 1 || year > 9999 || month < 1 || month > 12) {
    StopWithControlFileError(std::string(date));
  }
  std::uint32_t leapDay = IsGregorianLeapYear(year) ? 1 : 0;
  std::uint32_t length = kMonthLength[month - 1] + (month == 2 ? leapDay : 0);
  if (day < 1 || day > length) StopWithControlFileError(std::string(date));
  return static_cast<std::int32_t>(kDaysBefore[month - 1] + (month > 2 ? leapDay : 0) + day);
}

std::string DataFileName(std::int32_t year) {
  return "Morvela_" + std::to_string(year) + "_data.xls";
}

std::int32_t RunExtraction(const ExtractionSettings& settings) {
  std::int32_t hoursExtracted = 0;
  const std::int32_t firstYear = YearOf(settings.firstDay);
  const std::int32_t lastYear = YearOf(settings.lastDay);

  LineWriter output;
  output.Create(settings.outputName);
  LineReader input;
  RowCells cells = PrepareRowCells(settings);
  try {
    // Each year ends with the due blocks written, so the next one opens
    // with nothing due.
    for (std::int32_t year = firstYear; year <= lastYear; ++year) {
      input.Open(DataFileName(year));
      std::string_view header = NextLine(input, output);
      if (year == firstYear) {
        output.WriteLine(ConvertRow(header, settings, cells));
      }
      HourWindow window = WholeYearWindow(year);
      // The days are tested only here: a bad first day after the header line
      // is written, a bad last day once the earlier years are extracted.
      output.WriteDueBlocks();
      if (year == firstYear) window.firstHour = DayOfYear(settings.firstDay) * 24 - 23;
      if (year == lastYear) window.lastHour = DayOfYear(settings.lastDay) * 24;
      for (std::int32_t hour = 1; hour < window.firstHour; ++hour) NextLine(input, output);
      for (std::int32_t hour = window.firstHour; hour <= window.lastHour; ++hour) {
        output.WriteLine(ConvertRow(NextLine(input, output), settings, cells));
        ++hoursExtracted;
      }
      output.WriteDueBlocks();
      input.Close();
    }
  } catch (const std::bad_alloc&) {
    // Running out of memory ends the run like any other failure: with the
    // blocks that were due written.
    output.WriteDueBlocks();
    throw;
  }
  output.Close();
  return hoursExtracted;
}
