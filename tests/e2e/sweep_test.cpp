// A seeded sweep of bad input through the real program: control files and
// data lines of random bytes, long lines, odd line ends, byte 0 and byte 26,
// huge ranges, lines of some MB, lone CRs, devices in place of data files.
// Every run must end within its time and memory bounds with status 0 or 217
// and one of the program's console forms, must leave every file that was
// there before as it was, and a finished run's output must be what a plain
// walk over the files gives.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/reference.h"

namespace {

constexpr int kShards = 8;

// Peak resident memory a run may reach beyond twice its longest line (kept
// whole at worst): the program's own and that of a runner (wine), as a
// small run takes it, and some room; VANTRIMOLEKS_SWEEP_MEMORY_MIB sets it.
// Sanitized builds take more, since their runtime keeps freed memory.
long MemoryLimitKiB() {
  if (const char* setting = std::getenv("VANTRIMOLEKS_SWEEP_MEMORY_MIB")) {
    return std::atol(setting) * 1024;
  }
#if defined(VANTRIMOLEKS_SANITIZED)
  return 1024 * 1024;
#else
  return BaselinePeakKiB() + 8 * 1024;
#endif
}

// The longest run of bytes without a line end.
std::size_t LongestLine(const std::string& bytes) {
  std::size_t longest = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = std::min(bytes.find_first_of("\r\n", at), bytes.size());
    longest = std::max(longest, end - at);
    at = end + 1;
  }
  return longest;
}

// Cases of the whole sweep: 2400, or 800 where every start costs more (a
// sanitized build, wine, qemu-user) and the fuzz targets go deeper anyway.
int CasesPerShard() {
  const char* setting = std::getenv("VANTRIMOLEKS_SWEEP_CASES");
#if defined(VANTRIMOLEKS_SANITIZED)
  const bool costly = true;
#else
  const bool costly = ProgramIsWindowsBuild() || ProgramIsEmulated();
#endif
  int cases = setting != nullptr ? std::atoi(setting) : (costly ? 800 : 2400);
  return cases / kShards;
}

class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  bool OneIn(int n) { return Below(n) == 0; }

  template <std::size_t N>
  std::string Pick(const char* const (&choices)[N]) {
    return choices[Below(static_cast<int>(N))];
  }

  // Bytes of any value, with the ones that matter here more often.
  std::string Bytes(int length) {
    static const char kSpecial[] = {'\0', '\t', '\r', '\n', 26,  ' ', '-',
                                    ',',  '9',  '(',  ')',  ':', '='};
    std::string text;
    for (int i = 0; i < length; ++i) {
      text += OneIn(3) ? kSpecial[Below(sizeof kSpecial)] : static_cast<char>(Below(256));
    }
    return text;
  }

  std::string Day() {
    if (OneIn(4)) return Bytes(Below(12));
    static const char* const kDays[] = {"20090301", "20101031", "20090231", "20101232", "2009$C31",
                                        "2009x101", "200A0101", "201/0101", "20120229", "20091231",
                                        "20100101", "20040101", "20141231", "2009+1+1", "20091 1 ",
                                        "20031231", "20150101", "2009031",  "200903011"};
    return Pick(kDays);
  }

  std::string Columns() {
    if (OneIn(3)) return Bytes(Below(40));
    static const char* const kColumns[] = {"1-4, 33-20, 34",
                                           "1-2000000000",
                                           "5-",
                                           "99999999999",
                                           "34-1",
                                           "0",
                                           "1--3",
                                           "1,,3",
                                           ",",
                                           "1,2,",
                                           "7-7,7",
                                           "12-",
                                           "-5",
                                           "1-2-3",
                                           "333-330,334,1",
                                           "40-1,1-40"};
    std::string list = Pick(kColumns);
    if (OneIn(10)) list = std::string(255, '0') + "7";
    return list;
  }

  std::string Framed() {
    if (OneIn(3)) return Bytes(Below(6));
    static const char* const kFramed[] = {"(\t)", "(;)", "(?)", "()", "( )", "(NA)", ";", "x"};
    return Pick(kFramed);
  }

  std::string OutputName() {
    switch (Below(6)) {
      case 0:
        return "Vantrimoleks.ini";
      case 1:
        return "Morvela_2009_data.xls";
      case 2:
        return "a folder";
      case 3:
        return std::string(200 + static_cast<std::size_t>(Below(100)), 'n');
      default: {
        static const char kSafe[] = "abcdefghijklmnopqrstuvwxyz0123456789 ._-";
        std::string name;
        for (int i = Below(20); i >= 0; --i) name += kSafe[Below(sizeof kSafe - 1)];
        return name;
      }
    }
  }

  std::string LineEnd() {
    static const char* const kEnds[] = {"\r\n", "\r\n", "\r\n", "\n", "\r"};
    return Pick(kEnds);
  }

  // A control file, each value good most of the time so that every check
  // and the extraction behind them are reached; random line ends.
  std::string ControlFile() {
    static const char* const kPeriods[][2] = {{"20090301", "20101031"},
                                              {"20091231", "20100101"},
                                              {"20100101", "20100102"},
                                              {"20090101", "20090101"}};
    const char* const* period = kPeriods[Below(4)];
    static const char* const kGoodColumns[] = {"1-4, 33-20, 34", "3,1", "1-40", "2,2,40"};
    static const char* const kGoodFramed[] = {"(\t)", "(;)", "(?)", "()"};
    auto good = [&] { return !OneIn(5); };
    std::vector<std::string> lines = {"free text",
                                      "=== CONTROL LINES ===",
                                      "First: " + (good() ? std::string(period[0]) : Day()),
                                      "Last: " + (good() ? std::string(period[1]) : Day()),
                                      "Columns: " + (good() ? Pick(kGoodColumns) : Columns()),
                                      "Delimiter: " + (good() ? Pick(kGoodFramed) : Framed()),
                                      "Missing: " + (good() ? Pick(kGoodFramed) : Framed()),
                                      "Output: " + (good() ? std::string("out.txt") : OutputName()),
                                      "=== notes"};
    if (OneIn(8)) lines[static_cast<std::size_t>(Below(9))] = Bytes(Below(3000));
    if (OneIn(10)) lines.erase(lines.begin() + 1);
    if (OneIn(10)) lines.resize(static_cast<std::size_t>(Below(9)));
    std::string text;
    for (const std::string& line : lines) text += line + LineEnd();
    if (OneIn(10))
      text.insert(static_cast<std::size_t>(Below(static_cast<int>(text.size()) + 1)), 1, 26);
    return text;
  }

  // A short data file: a header line, then a few lines of cells; now and
  // then a line of some MB, or lone CRs as every line end.
  std::string DataFile() {
    const bool loneCrs = OneIn(5);
    auto lineEnd = [&] { return loneCrs ? std::string("\r") : LineEnd(); };
    std::string text = "Date\tTime\tT_air" + lineEnd();
    const int lines = Below(40);
    const int huge = OneIn(60) ? Below(lines + 1) : -1;
    for (int n = 0; n < lines; ++n) {
      if (n == huge) {
        std::string cells = Bytes(Below(30)) + "\t";
        for (std::size_t size = text.size() + ((1u + static_cast<unsigned>(Below(4))) << 20);
             text.size() < size;) {
          text += cells;
        }
      } else if (OneIn(20)) {
        text += Bytes(10000 + Below(90000));
      } else {
        for (int c = Below(45); c > 0; --c) {
          text += OneIn(5) ? std::string("-99") : Bytes(Below(6));
          text += '\t';
        }
      }
      text += lineEnd();
    }
    return text;
  }

  // A device in place of a data file, now and then: nothing, bytes at
  // random, or bytes 0 forever.
  const char* Device() {
    static const char* const kDevices[] = {"/dev/null", "/dev/urandom", "/dev/zero"};
    return OneIn(150) ? kDevices[Below(3)] : nullptr;
  }

 private:
  std::mt19937 random_;
};

// Which of the program's answers a run gave: 0 a result, 1 a stop over the
// control file, 2 a failure report; -1 none of them.
int AnswerOf(const std::string& console, int status) {
  static const std::regex kStop(
      "(Running, please wait a little\\.\\.\\.)?Error in the ini-file: [^\r\n]*\r\n"
      "Press ENTER, make corrections and try again!\r\n");
  static const std::regex kDone(
      "Running, please wait a little\\.\\.\\.Extracted [0-9]+ hours of data, press ENTER!");
  static const std::regex kReport(
      "(Running, please wait a little\\.\\.\\.)?An unhandled exception occurred at "
      "\\$[0-9A-F]{8} :\r\n(EInOutError|EOutOfMemory|Exception) : [^\r\n]+\r\n(  "
      "[^\r\n]+\r\n)+\r\n");
  if (status == 217 && std::regex_match(console, kReport)) return 2;
  if (status == 0 && std::regex_match(console, kStop)) return 1;
  if (status == 0 && std::regex_match(console, kDone)) return 0;
  return -1;
}

class BadInputSweep : public EndToEnd, public ::testing::WithParamInterface<int> {};

}  // namespace

TEST_P(BadInputSweep, EndsInOneOfTheProgramsAnswers) {
  Generator generate(20261220u + static_cast<unsigned>(GetParam()));
  RunOptions options;
  int answers[3] = {0, 0, 0};
  for (int n = CasesPerShard(); n > 0; --n) {
    TempFolder folder;
    WriteBytes("Vantrimoleks.ini", generate.ControlFile());
    long longestKiB = 0;  // the longest line of a data file
    bool device = false;
    for (int year : {2009, 2010}) {
      std::string name = "Morvela_" + std::to_string(year) + "_data.xls";
      if (const char* linked = generate.Device()) {
        std::filesystem::create_symlink(linked, name);
        device = true;
        if (std::string(linked) == "/dev/zero") longestKiB = 256 * 1024;  // the cap
      } else if (!generate.OneIn(10)) {
        std::string data = generate.DataFile();
        WriteBytes(name, data);
        longestKiB = std::max(longestKiB, static_cast<long>(LongestLine(data) / 1024));
      }
    }
    std::filesystem::create_directory("a folder");
    auto before = FilesExcept("");
    ProgramRun run = RunProgramIn(folder.path(), options);
    std::string control = ReadBytes("Vantrimoleks.ini");
    int answer = AnswerOf(run.console, run.status);
    ASSERT_NE(answer, -1) << "status " << run.status << ", console: " << run.console
                          << "\ncontrol file: " << control;
    ++answers[answer];
    ASSERT_LE(run.peakKiB, MemoryLimitKiB() + 2 * longestKiB) << control;
    if (answer == 0 && !device) {
      // A finished run wrote exactly what a plain walk over the files gives
      // (for days in decimal digits, which the plain walk reads).
      ExtractionSettings settings = ReferenceSettings(control);
      if (ReferenceDayOfYear(settings.firstDay) > 0 && ReferenceDayOfYear(settings.lastDay) > 0) {
        ASSERT_TRUE(ReadBytes(settings.outputName) == ReferenceExtract(settings)) << control;
      }
    }
    auto after = FilesExcept("");  // links to devices are not files of the folder
    for (const auto& [name, bytes] : before) {
      ASSERT_TRUE(after.count(name) == 1 && after[name] == bytes) << name << " changed\n"
                                                                  << control;
    }
    ASSERT_LE(after.size(), before.size() + 1) << control;
  }
  // The sweep reaches every kind of answer, not just the first check.
  EXPECT_GT(answers[0], 0);
  EXPECT_GT(answers[1], 0);
  EXPECT_GT(answers[2], 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BadInputSweep, ::testing::Range(0, kShards));
