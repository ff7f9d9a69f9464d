// End-to-end cases of names from the data files on the console: the
// coverage map's rows with header names in code pages 1252 and 932 and in
// UTF-8, through a pipe and on a terminal (under wine a console window), each
// row in one encoding with its characters in the ruler's columns, under the
// months of the ruler, and no line wider than 79 columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/program_run.h"
#include "tests/test_support.h"

namespace {

const std::string kFull = "\xE2\x96\x88";  // the map's block of a full month
const std::string kPoint = "\xE3\x83\x9D\xE3\x82\xA4\xE3\x83\xB3\xE3\x83\x88";  // ポイント

// The data files of 2009 and 2010 with the header `names` after Date and
// Time, and every cell present.
void WriteYearsNamed(const std::vector<std::string>& names) {
  for (int year : {2009, 2010}) {
    std::string header = "Date\tTime";
    std::string cells = "d\tt";
    for (std::size_t i = 0; i < names.size(); ++i) {
      header += "\t" + names[i];
      cells += "\t" + std::to_string(i + 1);
    }
    std::string bytes = header + "\r\n";
    for (int hour = 0; hour < 8760; ++hour) bytes += cells + "\r\n";
    WriteBytes("Morvela_" + std::to_string(year) + "_data.xls", bytes);
  }
  WriteBytes("Vantrimoleks.ini",
             CrLfLines({"=== CONTROL LINES ===", "20090301", "20101031",
                        "3-" + std::to_string(names.size() + 2), "(\t)", "(?)", "out.txt"}));
}

// What a terminal of wine's console got, without the sequences that hide
// and show its cursor, clear to the line's end and move right.
std::string WithoutTerminalControls(const std::string& shown) {
  std::string text;
  for (std::size_t at = 0; at < shown.size();) {
    if (shown.compare(at, 2, "\x1B[") != 0) {
      text += shown[at++];
      continue;
    }
    std::size_t end = shown.find_first_of("ABCDEFGHJKSTfhlmnsu", at + 2);
    if (end == std::string::npos) break;
    if (shown[end] == 'C') {
      text.append(static_cast<std::size_t>(std::max(1, std::atoi(shown.c_str() + at + 2))), ' ');
    }
    at = end + 1;
  }
  return text;
}

// Console columns of a line, counted here on their own: UTF-8 where the
// line is valid UTF-8, two a character of kana, CJK or full-width forms;
// otherwise two for a character of two bytes of code page 932 where
// `japanese`, and one a byte.
std::size_t ColumnsOf(const std::string& line, bool japanese) {
  std::size_t columns = 0;
  bool utf8 = true;
  for (std::size_t at = 0; at < line.size() && utf8;) {
    auto byte = static_cast<unsigned char>(line[at]);
    std::size_t length = byte < 0x80 ? 1 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
    if (length == 0 || at + length > line.size()) {
      utf8 = false;
      break;
    }
    std::uint32_t point = length == 1 ? byte : byte & (length == 2 ? 0x1F : 0x0F);
    for (std::size_t i = 1; i < length; ++i) {
      auto next = static_cast<unsigned char>(line[at + i]);
      if ((next & 0xC0) != 0x80) utf8 = false;
      point = (point << 6) | (next & 0x3F);
    }
    bool wide = (point >= 0x3000 && point <= 0x30FF) || (point >= 0x4E00 && point <= 0x9FFF) ||
                (point >= 0xFF01 && point <= 0xFF60);
    columns += wide ? 2 : 1;
    at += length;
  }
  if (utf8) return columns;
  columns = 0;
  for (std::size_t at = 0; at < line.size(); ++at) {
    auto byte = static_cast<unsigned char>(line[at]);
    bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    if (japanese && lead && at + 1 < line.size()) {
      ++at;
      columns += 2;
    } else {
      ++columns;
    }
  }
  return columns;
}

// Each case: names of the header from column 3 on, and the labels of their
// map rows, padded to the map's 20 columns, as each console shows them.
struct Case {
  const char* what;
  bool japanese;                     // run in wine's code page 932
  std::vector<std::string> names;    // as the data files hold them
  std::vector<std::string> bytes;    // where names are bytes: each byte beyond UTF-8 as \xNN
  std::vector<std::string> piped;    // Windows, through a pipe: in the ANSI code page
  std::vector<std::string> console;  // Windows, on a console: in UTF-8
};

const std::string kWarm =
    "\x8B\x43\x89\xB7 \x81\x8B"
    "C";  // 気温 °C in code page 932
const std::string kWarmUtf8 =
    "\xE6\xB0\x97\xE6\xB8\xA9 \xC2\xB0"
    "C";
const std::string kSun = "\x93\xFA\x8E\xCB\x97\xCA";  // 日射量 in code page 932
const std::string kSunUtf8 = "\xE6\x97\xA5\xE5\xB0\x84\xE9\x87\x8F";
const std::string kPoint932 = "\x83\x7C\x83\x43\x83\x93\x83\x67";  // ポイント, '|' in it

const Case kCases[] = {
    {"code page 1252",
     false,
     {"Snow \xB0"
      "C",
      "Rad m\xB2", "\xB5mol flux",
      "Temperature \xB0"
      "C at 2 m",
      kPoint},
     {"    3 Snow \\xB0C    ", "    4 Rad m\\xB2     ", "    5 \\xB5mol flux  ",
      "    6 Temperature   ", "    7 " + kPoint + "      "},
     {"    3 Snow \xB0"
      "C       ",
      "    4 Rad m\xB2        ", "    5 \xB5mol flux     ", "    6 Temperature \xB0 ",
      "    7 " + kPoint + "      "},
     {"    3 Snow \xC2\xB0"
      "C       ",
      "    4 Rad m\xC2\xB2        ", "    5 \xC2\xB5mol flux     ", "    6 Temperature \xC2\xB0 ",
      "    7 " + kPoint + "      "}},
    {"code page 932",
     true,
     {kWarm, kSun + kSun + kSun, kPoint, "T_air", kPoint932},
     {"    3 \\x8BC\\x89\\xB7 ", "    4 \\x93\\xFA\\x8E  ", "    5 " + kPoint + "      ",
      "    6 T_air         ", "    7 \\x83|\\x83C    "},
     {"    3 " + kWarm + "      ", "    4 " + kSun + kSun + "  ", "    5 " + kPoint + "      ",
      "    6 T_air         ", "    7 " + kPoint932 + "      "},
     {"    3 " + kWarmUtf8 + "      ", "    4 " + kSunUtf8 + kSunUtf8 + "  ",
      "    5 " + kPoint + "      ", "    6 T_air         ", "    7 " + kPoint + "      "}},
};

}  // namespace

class EndToEndConsoleNames : public EndToEnd {};

TEST_F(EndToEndConsoleNames, GivesEachMapRowItsNameInOneEncodingWithTheCellsInTheRulersColumns) {
  const bool windows = ProgramIsWindowsBuild();
  const std::vector<std::string> japanese = JapaneseLocale(folder_.path() + ".locale");
  for (const Case& c : kCases) {
    TempFolder folder;
    WriteYearsNamed(c.names);
    const struct {
      const char* how;
      StandardOutput output;
      std::vector<std::string> arguments;
      std::string cells;  // of a full month
    } ways[] = {
        {"through a pipe", StandardOutput::kPipe, {"--summary"}, "#"},
        // Consoles of code page 932 may draw the blocks two wide: ASCII
        // there, unless --blocks.
        {"on a console",
         StandardOutput::kTerminal,
         {"--summary"},
         windows && c.japanese ? "#" : kFull},
        {"on a console with --blocks", StandardOutput::kTerminal, {"--summary", "--blocks"}, kFull},
        {"on a console with --blocks --ascii",
         StandardOutput::kTerminal,
         {"--summary", "--blocks", "--ascii"},
         "#"},
    };
    for (const auto& way : ways) {
      SCOPED_TRACE(std::string(c.what) + ", " + way.how);
      RunOptions options = InputOf("");
      options.check = true;
      options.output = way.output;
      options.arguments = way.arguments;
      options.environment = c.japanese ? japanese : std::vector<std::string>{"LC_ALL=C.UTF-8"};
      ProgramRun run = RunProgramIn(folder.path(), options);
      const bool terminal = way.output == StandardOutput::kTerminal;
      std::string console = terminal ? WithoutTerminalControls(run.console) : run.console;
      EXPECT_EQ(run.status, 0) << console;
      std::vector<std::string> lines = CrLfLinesOf(console);
      auto ruler = std::find(lines.begin(), lines.end(), std::string(20, ' ') + "2009      2010");
      ASSERT_NE(ruler, lines.end()) << console;
      ASSERT_GT(lines.end() - ruler, static_cast<std::ptrdiff_t>(c.names.size() + 1)) << console;
      EXPECT_EQ(ruler[1], std::string(20, ' ') + "MAMJJASONDJFMAMJJASO") << console;
      const std::vector<std::string>& labels = !windows ? c.bytes : terminal ? c.console : c.piped;
      std::string cells;
      for (int month = 0; month < 20; ++month) cells += way.cells;
      for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(ruler[2 + static_cast<std::ptrdiff_t>(i)], labels[i] + cells) << console;
      }
      for (const std::string& line : lines) {
        EXPECT_LE(ColumnsOf(line, windows && c.japanese && !terminal), 79u) << line;
      }
    }
  }
}
