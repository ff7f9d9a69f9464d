#include "check/stopped_output.h"

#include <gtest/gtest.h>

#include <string>

#include "control/control_stop.h"
#include "extract/yearly_walk.h"
#include "tests/memory_files.h"
#include "textio/data_layout.h"

namespace {

// A header line of `cells` cells of `width` bytes each.
std::string HeaderOf(int cells, std::size_t width) {
  std::string header(width, 'h');
  for (int cell = 2; cell <= cells; ++cell) header += "\t" + std::string(width, 'h');
  return header;
}

// What a run over a data file with `header` leaves of its output when it
// stops over its first day.
std::uint64_t LeftByARun(const ExtractionSettings& settings, const std::string& header) {
  MemoryFiles files;
  files.files[DataFileName(2009)] = header + "\r\nhour 1\r\n";
  try {
    RunExtraction(settings, files);
  } catch (const ControlFileStop&) {
  }
  return files.files[settings.outputName].size();
}

}  // namespace

TEST(OutputLeftAtFirstDayStop, IsWhatARunLeavesOfItsHeaderLine) {
  const struct {
    const char* what;
    std::string firstDay;
    std::string header;
    std::uint64_t left;
  } cases[] = {
      // Both cells of the header with a TAB between them, then CR LF.
      {"a line of 255 bytes", "20090231", HeaderOf(2, 126), 0},
      {"a line of 256 bytes: its block is full, not yet due", "20090231", HeaderOf(2, 126) + "h",
       0},
      {"a line of 257 bytes", "20090231", HeaderOf(2, 127), 256},
      {"a line of 1001 bytes", "20090231", HeaderOf(2, 499), 768},
      {"a first day that is a date", "20090301", HeaderOf(2, 400), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExtractionSettings settings;
    settings.firstDay = c.firstDay;
    settings.lastDay = "20091231";
    settings.columns = {1, 2};  // the cells of the header
    settings.outputName = "out.txt";
    EXPECT_EQ(OutputLeftAtFirstDayStop(settings, c.header), c.left);
    if (!CalendarDayOfYear(c.firstDay)) {
      EXPECT_EQ(LeftByARun(settings, c.header), c.left);
    }
  }
}
