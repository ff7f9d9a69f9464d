/*
 * Gives the end-to-end tests their inputs and their yardsticks: control files varied from the
 * example, data files written or edited in the current folder, named pipes fed from a thread, and
 * patterns or extracts to hold a run's results against. File names without a folder are resolved
 * against the working folder, so that must be the test's own before these helpers run. The
 * expected extract comes from settings restated here and a reference implementation, not from the
 * program under test. Two helpers give figures to judge peak memory by: the span of a program's
 * image and the peak of a bare run.
 */
#include "tests/e2e/e2e_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "tests/reference.h"
#include "tools/sample_data.h"

// Replaces the first occurrence only. A sample the example lacks makes replace throw
// std::out_of_range, so no test goes on with an unchanged control file.
std::string ExampleWith(const std::string& sample, const std::string& replacement) {
  std::string control = ExampleControlFile();
  control.replace(control.find(sample), sample.size(), replacement);
  return control;
}

std::regex FailureReport(const std::string& before, const std::string& kindAndMessage) {
  auto escaped = [](const std::string& text) {
    // Puts a backslash before each special character, so "(?)" becomes "\(\?\)" and matches only
    // itself.
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
  };
  return std::regex(escaped(before) + R"(An unhandled exception occurred at \$[0-9A-F]{8} :)" +
                    "\r\n" + escaped(kindAndMessage) + "\r\n(  [^\r\n]+\r\n)+\r\n");
}

// regex_match must take the whole console: `before` has to be everything printed ahead of the
// report, and nothing may follow the report's closing empty line.
void ExpectFailureReport(const ProgramRun& run, const std::string& before,
                         const std::string& kindAndMessage) {
  EXPECT_EQ(run.status, 217);
  EXPECT_TRUE(std::regex_match(run.console, FailureReport(before, kindAndMessage))) << run.console;
}

std::string Unwrapped(std::string console) {
  const std::string goesOn = "\r\n" + std::string(11, ' ');
  for (std::size_t at; (at = console.find(goesOn)) != std::string::npos;) {
    console.replace(at, goesOn.size(), " ");
  }
  return console;
}

RunOptions CheckOptions() {
  RunOptions options = InputOf("");
  options.check = true;
  return options;
}

// Restates the example control file by hand, with "(\t)" and "(?)" stripped of their brackets; a
// change to that example needs the same change here.
ExtractionSettings ExampleSettings() {
  ExtractionSettings settings;
  settings.firstDay = "20090301";
  settings.lastDay = "20101031";
  settings.columns = ReferenceColumns("1-4,33-20,34");
  settings.delimiter = '\t';
  settings.missingCode = "?";
  settings.outputName = kOutputName;
  return settings;
}

std::string ExpectedExampleExtract() { return ReferenceExtract(ExampleSettings()); }

std::map<std::string, std::string> FilesExcept(const std::string& except) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
    std::string name = std::filesystem::relative(entry.path(), ".").string();
    // `except` is compared with the path relative to the working folder, so a file of that name in
    // a subfolder is kept. Named pipes are not regular files, so reading never waits on one.
    if (name == except || !entry.is_regular_file()) continue;
    files[name] = ReadBytes(entry.path().string());
  }
  return files;
}

void EndToEnd::WriteYears(int first, int last, int columns) {
  for (int year = first; year <= last; ++year) ASSERT_TRUE(WriteSampleYear(".", year, columns));
}

FifoFeeder::FifoFeeder(const std::string& name, std::vector<Piece> pieces, unsigned pauseMs,
                       std::function<void()> whenOpened) {
  std::signal(SIGPIPE, SIG_IGN);  // a reader that goes away ends the writing
  if (::mkfifo(name.c_str(), 0666) != 0) throw std::runtime_error("mkfifo " + name);
  // Made absolute before the thread starts, since the working folder may have changed by the time
  // the pipe is opened.
  std::string path = std::filesystem::absolute(name).string();
  writer_ = std::thread(
      [this, path, pieces = std::move(pieces), pauseMs, whenOpened = std::move(whenOpened)] {
        int fd = -1;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!stop_ && std::chrono::steady_clock::now() < deadline) {
          // A blocking open would not look at stop_ and could hang the destructor. Once a reader
          // is there the flag is cleared, so that writes wait for room in the pipe instead of
          // failing.
          fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);  // fails until a reader is there
          if (fd >= 0) break;
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (fd < 0) return;
        ::fcntl(fd, F_SETFL, 0);
        if (whenOpened) whenOpened();
        bool first = true;
        for (const Piece& piece : pieces) {
          if (!first && pauseMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
          first = false;
          for (std::size_t n = 0; n < piece.repeat && !stop_; ++n) {
            if (::write(fd, piece.bytes.data(), piece.bytes.size()) !=
                static_cast<ssize_t>(piece.bytes.size())) {
              ::close(fd);
              return;
            }
          }
        }
        ::close(fd);
      });
}

FifoFeeder::~FifoFeeder() {
  stop_ = true;
  writer_.join();
}

namespace {

// The little-endian number of `size` bytes at `at`; 0 past the end.
std::uint64_t LittleEndianAt(const std::string& bytes, std::size_t at, std::size_t size) {
  if (at + size > bytes.size()) return 0;
  std::uint64_t value = 0;
  // Goes from the last byte to the first: 34 12 gives 0x12, then 0x1234.
  for (std::size_t n = size; n-- > 0;)
    value = value << 8 | static_cast<unsigned char>(bytes[at + n]);
  return value;
}

}  // namespace

std::uint64_t ImageSpanOf(const std::string& program) {
  std::string bytes = ReadBytes(program);
  if (bytes.compare(0, 2, "MZ") == 0) {
    std::size_t header = LittleEndianAt(bytes, 0x3C, 4);
    if (bytes.compare(header, 4, std::string("PE\0\0", 4)) != 0) return 0;
    // 24 skips the 4-byte signature and the 20-byte file header; 56 is the field's offset in the
    // optional header, the same for 32 and 64 bits.
    return LittleEndianAt(bytes, header + 24 + 56, 4);  // SizeOfImage
  }
  if (bytes.compare(0, 4,
                    "\x7f"
                    "ELF") != 0)
    return 0;
  const bool wide = bytes.size() > 4 && bytes[4] == 2;  // ELFCLASS64
  const std::size_t word = wide ? 8 : 4;
  std::size_t table = LittleEndianAt(bytes, wide ? 0x20 : 0x1C, word);
  std::size_t entrySize = LittleEndianAt(bytes, wide ? 0x36 : 0x2A, 2);
  std::size_t entries = LittleEndianAt(bytes, wide ? 0x38 : 0x2C, 2);
  std::uint64_t low = UINT64_MAX;
  std::uint64_t high = 0;
  for (std::size_t n = 0; n < entries; ++n) {
    std::size_t entry = table + n * entrySize;
    if (LittleEndianAt(bytes, entry, 4) != 1) continue;  // PT_LOAD
    std::uint64_t address = LittleEndianAt(bytes, entry + (wide ? 0x10 : 0x08), word);
    // The size in memory, not in the file, so zero-filled data counts.
    std::uint64_t size = LittleEndianAt(bytes, entry + (wide ? 0x28 : 0x14), word);
    low = std::min(low, address);
    high = std::max(high, address + size);
  }
  // Gaps between segments count too: 0x1000 bytes at 0x400000 and 0x500 at 0x402000 give 0x2500.
  // Without a loadable segment low stays above high, and the result is 0.
  return high > low ? high - low : 0;
}

const char* WhyNoMemoryCheck() {
#if defined(VANTRIMOLEKS_SANITIZED)
  return "the sanitizers keep freed memory";
#else
  return ProgramIsEmulated() ? "the peak memory would be qemu's" : nullptr;
#endif
}

// Lines count from 0, the first line of the file. `change` may add or drop cells, as the line is
// joined again from what it leaves; a last line without a line end gains one.
void ChangeCells(const std::string& name,
                 const std::function<void(int line, std::vector<std::string>& cells)>& change) {
  const std::string bytes = ReadBytes(name);
  std::string changed;
  int number = 0;
  for (std::size_t at = 0; at < bytes.size(); ++number) {
    const std::size_t end = bytes.find("\r\n", at);
    const std::string line = bytes.substr(at, end - at);
    at = end == std::string::npos ? bytes.size() : end + 2;
    std::vector<std::string> cells;
    for (std::size_t from = 0;;) {
      const std::size_t tab = line.find('\t', from);
      cells.push_back(line.substr(from, tab - from));
      if (tab == std::string::npos) break;
      from = tab + 1;
    }
    change(number, cells);
    for (std::size_t i = 0; i < cells.size(); ++i) changed += (i ? "\t" : "") + cells[i];
    changed += "\r\n";
  }
  WriteBytes(name, changed);
}

// Measured once per test process, by a run with default options in a new folder; later calls
// return the same figure.
long BaselinePeakKiB() {
  static long baseline = [] {
    TempFolder folder;
    return RunProgramIn(folder.path()).peakKiB;
  }();
  return baseline;
}

// Copies the system's C.utf8 locale under a Japanese name and points LOCPATH at it, so no Japanese
// locale need be installed. skip_existing lets the same folder be used again.
std::vector<std::string> JapaneseLocale(const std::string& folder) {
  std::filesystem::create_directories(folder);
  std::filesystem::copy(
      "/usr/lib/locale/C.utf8", folder + "/ja_JP.UTF-8",
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
  return {"LOCPATH=" + folder, "LC_ALL=ja_JP.UTF-8"};
}
