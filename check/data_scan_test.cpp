/*
 * Builds small data files of known shape, scans them with ScanDataFile and holds the result
 * against numbers worked out by hand. Tests of content keep the bytes in memory, where the size of
 * a read can be set, so that a mark or a cell can be split between two reads. Tests of size, file
 * kind, growth and locking use real files in a temporary folder. Two of these set a file hook that
 * acts on the file once it is open for inspection, and the hook must be set before the scan and
 * cleared after it.
 */
#include "check/data_scan.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "check/read_only_files.h"
#include "platform/file_hooks.h"
#include "tests/memory_files.h"
#include "tests/read_only_memory_files.h"
#include "tests/test_support.h"
#include "textio/disk_files.h"
#include "textio/line_reader.h"

namespace {

using platform::FileKind;

// A scan takes the number of hours from its caller, so 30 hours can stand for a whole year. A full
// file then has 31 lines with the header, and 30 hours pass midnight once, which gives the sample
// dates a second day.
constexpr std::uint64_t kHours = 30;

// A header of `cells` cells and `lines` hour lines of as many cells, each
// line `width` bytes and more, with CR LF.
std::string DataOf(int cells, std::uint64_t lines, std::size_t width = 8) {
  std::string header = "c1";
  for (int cell = 2; cell <= cells; ++cell) header += "\tc" + std::to_string(cell);
  std::string bytes = header + "\r\n";
  for (std::uint64_t line = 1; line <= lines; ++line) {
    std::string text = std::string(width, 'v');
    for (int cell = 2; cell <= cells; ++cell) text += "\t1";
    bytes += text + "\r\n";
  }
  return bytes;
}

// Scans with no cells, figures or asks, so the delimiter count, the kept header and the stamps
// stay at their defaults. The files live no longer than this call, so the result has to own all it
// tells.
DataFileScan ScanOf(const std::string& bytes, std::size_t readSize = 4096) {
  MemoryFiles memory;
  memory.files["data.xls"] = bytes;
  memory.readSize = readSize;
  ReadOnlyMemoryFiles files(memory);
  return ScanDataFile(files, "data.xls", kHours);
}

// Line `number` (1 for the header) of `bytes` with `edit` done to it.
std::string EditLine(std::string bytes, std::uint64_t number,
                     const std::function<void(std::string&)>& edit) {
  // Skips number - 1 line ends, so the line asked for must exist and end in CR LF. The edit sees
  // the text without its line end, which stays in place: an edit to "" leaves an empty line and
  // does not join two lines.
  std::size_t at = 0;
  for (std::uint64_t line = 1; line < number; ++line) at = bytes.find("\r\n", at) + 2;
  std::size_t end = bytes.find("\r\n", at);
  std::string line = bytes.substr(at, end - at);
  edit(line);
  return bytes.replace(at, end - at, line);
}

// Counts the bytes that files opened through it give.
class CountingFiles final : public ReadOnlyFiles {
 public:
  // The base and the inspecting member share one disk. The member does the real opening, and the
  // override below puts a counter around what it gives.
  explicit CountingFiles(DiskFiles& disk) : ReadOnlyFiles(disk), inspecting_(disk) {}
  int OpenToInspect(const std::string& name, std::unique_ptr<ByteSource>& file, FileKind& kind,
                    std::uint64_t& size) override {
    std::unique_ptr<ByteSource> inner;
    int number = inspecting_.OpenToInspect(name, inner, kind, size);
    // The source is wrapped only after an opening that gave 0. Any other number goes back to the
    // caller as it is, with `file` left alone.
    if (number == 0) file = std::make_unique<Counted>(std::move(inner), read);
    return number;
  }
  // The sources hold a reference to this sum, so it goes on over all files opened here and can
  // still be read once they are gone. This object must therefore outlive them.
  std::uint64_t read = 0;

 private:
  class Counted final : public ByteSource {
   public:
    Counted(std::unique_ptr<ByteSource> inner, std::uint64_t& read)
        : inner_(std::move(inner)), read_(read) {}
    int Read(char* buffer, std::size_t size, std::size_t& got) override {
      int number = inner_->Read(buffer, size, got);
      // Adds what was really given, not the size asked for, since a read may give less than its
      // buffer holds.
      read_ += got;
      return number;
    }
    int Close() override { return inner_->Close(); }

   private:
    std::unique_ptr<ByteSource> inner_;
    std::uint64_t& read_;
  };
  ReadOnlyDiskFiles inspecting_;
};

}  // namespace

// The header counts as a line, so a full year gives 31 and one hour fewer gives 30. What follows
// the year is never counted: a single byte or a bare line end sets `more` and leaves the count at
// 31. An empty file has no header either and gives 0.
TEST(ScanDataFile, CountsTheLinesOfTheYearAndTellsWhetherMoreFollow) {
  struct Case {
    const char* what;
    std::string bytes;
    std::uint64_t lines;
    bool more;
  } cases[] = {
      {"the year", DataOf(4, kHours), kHours + 1, false},
      {"one line fewer", DataOf(4, kHours - 1), kHours, false},
      {"one line more", DataOf(4, kHours + 1), kHours + 1, true},
      {"one byte more", DataOf(4, kHours) + "x", kHours + 1, true},
      {"a line end more", DataOf(4, kHours) + "\r\n", kHours + 1, true},
      {"nothing", "", 0, false},
  };
  for (const Case& c : cases) {
    DataFileScan scan = ScanOf(c.bytes);
    EXPECT_EQ(scan.lines, c.lines) << c.what;
    EXPECT_EQ(scan.moreLines, c.more) << c.what;
    EXPECT_EQ(scan.bytes, c.bytes.size()) << c.what;
    EXPECT_FALSE(scan.ctrlZ) << c.what;
  }
}

TEST(ScanDataFile, NamesTheFirstByte26AtItsOffsetInAFileOfManyBlocks) {
  // Lines of 5000 bytes: the bytes 26 stand past the first read blocks.
  std::string bytes = DataOf(4, kHours, 5000);
  // Lines are 5008 bytes here, so the first line end past byte 100000 is that of hour 20, at
  // 100171. Three bytes before it stands the "1" of the third cell, at offset 100168. The second
  // byte 26, 12000 bytes on, falls into the text of hour 23 and must not be the one named.
  const std::size_t first = bytes.find("\r\n", 20 * 5000) - 3;
  bytes[first] = '\x1a';
  bytes[first + 12000] = '\x1a';
  for (std::size_t readSize : {std::size_t{4096}, std::size_t{1} << 20}) {
    DataFileScan scan = ScanOf(bytes, readSize);
    ASSERT_TRUE(scan.ctrlZ);
    EXPECT_EQ(*scan.ctrlZ, first);
    EXPECT_EQ(scan.bytes, bytes.size());
    // The reader stops at the byte 26, so the lines behind it do not count as following, although
    // the size still covers them.
    EXPECT_FALSE(scan.moreLines);
    EXPECT_TRUE(scan.lastLineUnended);  // the line the 26 stands in
  }
  // As the very last byte, after the year's lines.
  std::string last = DataOf(4, kHours) + "\x1a";
  // Here the year's last line has its CR LF before the byte 26, so no line is left unended. The
  // offset counts from 0, hence the 1 added to reach the size.
  DataFileScan scan = ScanOf(last);
  ASSERT_TRUE(scan.ctrlZ);
  EXPECT_EQ(*scan.ctrlZ + 1, scan.bytes);
  EXPECT_FALSE(scan.moreLines);
  EXPECT_FALSE(scan.lastLineUnended);
}

TEST(ScanDataFile, TellsTheHeadersTrueCountOfCells) {
  // The values 333 and 334 stand on both sides of the limit of pickable cells. With 334 cells the
  // header's notes stop at 333 while the count still says 334; if the count stopped too, lines of
  // 334 cells would wrongly seem uneven.
  for (int cells : {1, 40, 333, 334, 340, 1000}) {
    DataFileScan scan = ScanOf(DataOf(cells, kHours));
    EXPECT_EQ(scan.headerCells, cells);
    EXPECT_EQ(scan.unevenLine, 0u) << cells << " cells";  // each line has as many
    EXPECT_EQ(scan.header.size(), static_cast<std::size_t>(std::min(cells, 333)));
  }
}

TEST(ScanDataFile, NamesTheFirstLineOfTheYearWhoseCellsDifferFromTheHeaders) {
  const std::string year = DataOf(40, kHours);
  auto fewer = [](std::string& line) { line.erase(line.rfind('\t')); };
  auto more = [](std::string& line) { line += "\t1"; };
  struct Case {
    std::string bytes;
    std::uint64_t line;
    std::int32_t cells;
  } cases[] = {
      {EditLine(year, 2, fewer), 2, 39},
      {EditLine(year, kHours + 1, more), kHours + 1, 41},
      {EditLine(EditLine(year, 20, fewer), 28, more), 20, 39},
      {EditLine(EditLine(year, 20, more), 28, fewer), 20, 41},
      {EditLine(year + "a\r\n", kHours + 2, more), 0, 0},  // past the year: no run reads it
  };
  for (const Case& c : cases) {
    DataFileScan scan = ScanOf(c.bytes);
    EXPECT_EQ(scan.unevenLine, c.line);
    EXPECT_EQ(scan.unevenCells, c.cells);
  }
}

// A CR alone and an LF alone both end a line as CR LF does. A last line without an end still
// counts as a line, so the count is 31 in all cases and only the flag tells them apart.
TEST(ScanDataFile, TellsWhetherTheLastLineHasItsEnd) {
  const std::string year = DataOf(4, kHours);
  struct Case {
    const char* what;
    std::string bytes;
    bool unended;
  } cases[] = {
      {"CR LF", year, false},
      {"a lone CR", year.substr(0, year.size() - 1), false},
      {"LF", year.substr(0, year.size() - 2) + "\n", false},
      {"none", year.substr(0, year.size() - 2), true},
      {"none, before a byte 26", year.substr(0, year.size() - 2) + "\x1a", true},
  };
  for (const Case& c : cases) {
    DataFileScan scan = ScanOf(c.bytes);
    EXPECT_EQ(scan.lastLineUnended, c.unended) << c.what;
    EXPECT_EQ(scan.lines, kHours + 1) << c.what;
  }
}

TEST(ScanDataFile, SeesLinesThatEndInCrCrLf) {
  std::string doubled;
  for (char byte : DataOf(4, kHours))
    doubled += byte == '\r' ? std::string("\r\r") : std::string(1, byte);
  DataFileScan scan = ScanOf(doubled);
  EXPECT_TRUE(scan.crCrLfEnds);
  EXPECT_TRUE(scan.moreLines);
  EXPECT_EQ(scan.unevenLine, 2u);  // the empty line after the header
  EXPECT_FALSE(ScanOf(DataOf(4, kHours)).crCrLfEnds);
}

TEST(ScanDataFile, CountsTheOutputCellsOfThePeriodThatHoldTheDelimiter) {
  // Hour h stands on line h + 1; cell 2 of every line is "1".
  std::string year = DataOf(4, kHours);
  year = EditLine(year, 3, [](std::string& line) { line.replace(0, 8, "4,5"); });
  year = EditLine(year, 6, [](std::string& line) { line.replace(0, 8, "7,0"); });
  year = EditLine(year, 9, [](std::string& line) { line.replace(0, 8, "-99"); });
  year = EditLine(year, 12, [](std::string& line) { line.replace(0, 8, "1,1"); });
  struct Case {
    const char* what;
    HourWindow window;
    std::vector<std::int32_t> columns;
    char delimiter;
    std::string missingCode;
    std::uint64_t count;
    std::uint64_t line;
    std::int32_t column;
    std::string cell;
  } cases[] = {
      {"every hour", {1, kHours}, {2, 1, 3}, ',', "?", 3, 3, 1, "4,5"},
      {"a column twice", {1, kHours}, {1, 1}, ',', "?", 6, 3, 1, "4,5"},
      {"from hour 5 on", {5, kHours}, {1}, ',', "?", 2, 6, 1, "7,0"},
      {"up to hour 11", {1, 11}, {1}, ',', "?", 3, 3, 1, "4,5"},
      {"up to hour 10", {1, 10}, {1}, ',', "?", 2, 3, 1, "4,5"},
      {"a missing code with the delimiter", {6, 10}, {1}, ',', "n,a", 1, 9, 1, "n,a"},
      {"other columns", {1, kHours}, {2, 4}, ',', "?", 0, 0, 0, ""},
      {"a column past the line's cells", {1, kHours}, {9}, ',', "?", 0, 0, 0, ""},
      {"a TAB, which no cell holds", {1, kHours}, {1}, '\t', "?", 0, 0, 0, ""},
      {"a TAB and a missing code with a TAB", {1, kHours}, {1, 1}, '\t', "n\ta", 2, 9, 1, "n\ta"},
  };
  for (const Case& c : cases) {
    MemoryFiles memory;
    memory.files["data.xls"] = year;
    ReadOnlyMemoryFiles files(memory);
    ExtractionSettings settings;
    settings.columns = c.columns;
    settings.delimiter = c.delimiter;
    settings.missingCode = c.missingCode;
    const YearCells cells{settings, 0, c.window};
    // The column reported is the number in the data file, not the place in the output: with
    // columns 2, 1, 3 the finding is column 1, though it is written second. The cell is given as
    // written, so "-99" shows up as "n,a".
    DelimiterInCells found = ScanDataFile(files, "data.xls", kHours, &cells).delimiterInCells;
    EXPECT_EQ(found.count, c.count) << c.what;
    EXPECT_EQ(found.line, c.line) << c.what;
    EXPECT_EQ(found.column, c.column) << c.what;
    EXPECT_EQ(found.cell, c.cell) << c.what;
  }
}

TEST(ScanDataFile, NotesTheCellsOfLinesOfEveryLengthForTheSummary) {
  // Hour h: a text as long as the line's place in the blocks the TABs are
  // looked for in, then "h" and "-h", the last cell of its line.
  std::string year = "a\tb\tc\r\n";
  for (std::uint64_t hour = 1; hour <= kHours; ++hour) {
    // The lengths run 37, 74, 111, 148, 35 and so on. As 37 and 150 share no factor, no length
    // comes twice within the 30 hours and none is 0, so the first cell is never empty and the
    // check for empty cells below holds.
    const std::string text(static_cast<std::size_t>(hour * 37 % 150), 'x');
    year += text + "\t" + std::to_string(hour) + "\t-" + std::to_string(hour) + "\r\n";
  }
  MemoryFiles memory;
  memory.files["data.xls"] = year;
  ReadOnlyMemoryFiles files(memory);
  ExtractionSettings settings;
  settings.columns = {3, 2, 1};
  settings.missingCode = "?";
  const YearCells cells{settings, 2009, {1, kHours}};
  PeriodFigures figures = StartFigures(3, true, {2009, 1}, {2009, kHours});
  ScanDataFile(files, "data.xls", kHours, &cells, &figures);
  // Figures follow the order of the columns asked for, so index 0 is column 3 with the negative
  // numbers. The cells are compared as numbers: as text, "9" would come after "30".
  EXPECT_EQ(figures.columns[0].smallestCell, "-30");
  EXPECT_EQ(figures.columns[0].largestCell, "-1");
  EXPECT_EQ(figures.columns[1].smallestCell, "1");
  EXPECT_EQ(figures.columns[1].largestCell, "30");
  EXPECT_EQ(figures.columns[2].texts, kHours);
  EXPECT_EQ(figures.columns[2].numbers, 0u);
  EXPECT_EQ(figures.hoursNoted, kHours);
  for (const ColumnFigures& column : figures.columns) {
    EXPECT_EQ(column.minus99 + column.absent + column.empty, 0u);
  }
}

// The tail is NUL bytes with no line end, so a reader that looked for the end of the next line
// would go through all of it. One byte is enough to tell that more follows. The second size goes
// past what 32 bits can count.
TEST(ScanDataFile, ReadsNoFurtherThanTheYearAndOneBlockOfATail) {
  TempFolder folder;
  const std::string year = DataOf(40, kHours);
  struct Case {
    const char* what;
    std::uint64_t tail;  // bytes of NUL after the year, as a sparse file holds them
  } cases[] = {
      {"a tail of 1 GiB", std::uint64_t{1} << 30},
      {"a tail line of 4 GiB and more", (std::uint64_t{4} << 30) + 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes("data.xls", year);
    std::error_code failed;
    // Growing the file by its size alone lets the tail take little or no room on a file system
    // with sparse files. Where that fails, the test is skipped and not failed.
    std::filesystem::resize_file("data.xls", year.size() + c.tail, failed);
    if (failed) GTEST_SKIP() << "this file system cannot hold a sparse file of " << c.tail;
    DiskFiles disk;
    CountingFiles files(disk);
    auto start = std::chrono::steady_clock::now();
    DataFileScan scan = ScanDataFile(files, "data.xls", kHours);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(scan.lines, kHours + 1);
    EXPECT_TRUE(scan.moreLines);
    EXPECT_EQ(scan.bytes, year.size() + c.tail);
    // This is the firm bound on what is read; the time limit above depends on the machine. The two
    // buffers leave room for reading in whole blocks past the year's end.
    EXPECT_LE(files.read, year.size() + 2 * LineReader::kDefaultBufferSize);
    std::filesystem::remove("data.xls");
  }
}

namespace {

// Appends to the file inspected, once it is open.
void AppendLines(const std::string& name) {
  std::FILE* file = std::fopen(name.c_str(), "ab");
  if (file == nullptr) return;
  for (int line = 0; line < 100; ++line) std::fputs("grown\r\n", file);
  std::fclose(file);
}

}  // namespace

TEST(ScanDataFile, ReadsNoFurtherThanTheSizeAtTheOpening) {
  TempFolder folder;
  // The file is 10 hours short on purpose. If the scan read on into the added lines, they would
  // pass for the missing hours and the count would be 31 instead of 21.
  const std::string shortYear = DataOf(4, kHours - 10);
  WriteBytes("data.xls", shortYear);
  platform::FileHooks hooks;
  hooks.inspected = AppendLines;
  platform::SetFileHooks(hooks);
  DiskFiles disk;
  ReadOnlyDiskFiles files(disk);
  DataFileScan scan = ScanDataFile(files, "data.xls", kHours);
  // Cleared before the checks, so that later openings, in this test or another, do not append to
  // their files as well.
  platform::SetFileHooks({});
  EXPECT_EQ(scan.lines, kHours - 9);
  EXPECT_EQ(scan.bytes, shortYear.size());
  EXPECT_FALSE(scan.moreLines);
  EXPECT_GT(ReadBytes("data.xls").size(), shortYear.size());  // it did grow
}

// Each kind must come back as a value, without an exception, for a missing name too. For the FIFO
// the opening matters as much as the read: a plain blocking open for reading would itself wait for
// a writer.
TEST(ScanDataFile, DoesNotReadWhatIsNoRegularFile) {
  TempFolder folder;
  std::filesystem::create_directory("folder.xls");
  DiskFiles disk;
  ReadOnlyDiskFiles files(disk);
  EXPECT_EQ(ScanDataFile(files, "folder.xls", kHours).kind, FileKind::kDirectory);
  EXPECT_EQ(ScanDataFile(files, "missing.xls", kHours).kind, FileKind::kMissing);
#ifndef _WIN32
  // Nobody writes into it: a read would block.
  ASSERT_EQ(::mkfifo("pipe.xls", 0600), 0);
  EXPECT_EQ(ScanDataFile(files, "pipe.xls", kHours).kind, FileKind::kFifo);
#endif
}

#ifndef _WIN32
namespace {

// Whether another process gets an exclusive lock on `name` at once.
bool AnotherProcessLocks(const std::string& name) {
  // A lock taken by flock belongs to the opening of the file, so the child opens it anew and does
  // not use a descriptor it inherited. LOCK_NB is needed because the parent waits for the child
  // here: a child waiting for a lock the parent holds would never end. The child leaves by _exit,
  // so it runs none of the parent's exit handlers, and its lock goes with it.
  pid_t child = ::fork();
  if (child == 0) {
    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The hook leaves its findings here for the test to read after the scan. The count shows that the
// hook ran at all; without it a false here could also mean that nothing was tried.
bool lockedMeanwhile = false;
int inspections = 0;

void TryLock(const std::string& name) {
  ++inspections;
  lockedMeanwhile = AnotherProcessLocks(name);
}

}  // namespace

// The lock is tried from within the hook, while the scan has the file open. The scan must then
// still read all 31 lines, although another process held the lock for a moment.
TEST(ScanDataFile, LetsAnotherProcessLockTheFileItReads) {
  TempFolder folder;
  WriteBytes("data.xls", DataOf(4, kHours));
  platform::FileHooks hooks;
  hooks.inspected = TryLock;
  platform::SetFileHooks(hooks);
  DiskFiles disk;
  ReadOnlyDiskFiles files(disk);
  inspections = 0;
  DataFileScan scan = ScanDataFile(files, "data.xls", kHours);
  platform::SetFileHooks({});
  EXPECT_EQ(inspections, 1);
  EXPECT_TRUE(lockedMeanwhile);
  EXPECT_EQ(scan.lines, kHours + 1);
}
#endif

namespace {

// A year of `hours` sample lines (date, time, day, hour count, a value).
std::string StampedYear(std::uint64_t hours) {
  std::string bytes = "Date\tTime\tDay\tHour\tT\r\n";
  for (std::uint64_t hour = 1; hour <= hours; ++hour) {
    // The first 10 characters are the date and the time starts at index 11, past the character
    // between them. The day steps up after 24 hours: hour 24 gives 1 and hour 25 gives 2.
    const std::string shown = HourShown({2009, hour});
    bytes += shown.substr(0, 10) + "\t" + shown.substr(11) + "\t" +
             std::to_string((hour - 1) / 24 + 1) + "\t" + std::to_string(hour) + "\t-99\r\n";
  }
  return bytes;
}

}  // namespace

TEST(ScanDataFile, KeepsOfTheHeaderAndTheLinesOnlyWhatARunKeeps) {
  // Cells of 300 bytes through reads of 7: the header keeps its first two
  // cells as asked, its names are noted and cut, every cell is counted.
  const std::string wide(300, 'w');
  // A name is 301 bytes and takes 302 with its TAB, so the header is 4 * 302 - 1 bytes, as the
  // last name has no TAB. The names differ only in byte 301, far past the 255 that are kept, so
  // telling them apart has to rest on the digest.
  std::string bytes = wide + "1\t" + wide + "2\t" + wide + "3\t" + wide + "4\r\n";
  for (std::uint64_t hour = 1; hour <= kHours; ++hour) {
    bytes += wide + "\t" + std::to_string(hour) + "\t" + wide + "\t" + wide + "\r\n";
  }
  MemoryFiles memory;
  memory.files["data.xls"] = bytes;
  memory.readSize = 7;
  ReadOnlyMemoryFiles files(memory);
  ExtractionSettings settings;
  settings.columns = {2};
  settings.missingCode = "?";
  const YearCells cells{settings, 2009, {1, kHours}};
  PeriodFigures figures = StartFigures(1, true, {2009, 1}, {2009, kHours});
  // The asks are the year 2009, to keep the header, and 2 cells of it. The check compares just the
  // first 603 bytes of what was kept, which are those two names and the TAB between them.
  DataFileScan scan = ScanDataFile(files, "data.xls", kHours, &cells, &figures, {2009, true, 2});
  EXPECT_EQ(scan.headerKept.substr(0, 2 * 302 - 1), wide + "1\t" + wide + "2");
  EXPECT_EQ(scan.headerCells, 4);
  EXPECT_EQ(scan.headerBytes, 4u * 302 - 1);
  ASSERT_EQ(scan.header.size(), 4u);
  EXPECT_EQ(scan.header[3].start, std::string(kHeaderNameKept, 'w'));
  EXPECT_TRUE(scan.header[3].Cut());
  EXPECT_FALSE(scan.header[0] == scan.header[1]);  // they differ past their kept bytes
  EXPECT_EQ(scan.unevenLine, 0u);
  EXPECT_EQ(figures.columns[0].largestCell, std::to_string(kHours));
  // Without the ask, nothing of the header is kept.
  EXPECT_EQ(ScanDataFile(files, "data.xls", kHours).headerKept, "");
}

TEST(ScanDataFile, TellsWhatTheFirstBytesAndTheCellsShow) {
  const std::string year = StampedYear(kHours);
  // A cell counts as quoted only with a quote at both ends, so the lone quote gives 0. The first
  // case has none of the signs, which shows that plain text raises no finding.
  struct Case {
    const char* what;
    std::string bytes;
    Workbook workbook;
    bool mark;
    std::uint64_t quotedLine;
    std::size_t quotedCell;
  } cases[] = {
      {"a text table", year, Workbook::kNone, false, 0, 0},
      {"a ZIP", std::string("PK\x03\x04\x14\0\x06\0", 8) + year, Workbook::kOfficeOpenXml, false, 0,
       0},
      {"an old workbook", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + year, Workbook::kCompound, false, 0,
       0},
      {"a byte-order mark", "\xEF\xBB\xBF" + year, Workbook::kNone, true, 0, 0},
      {"a quoted name", "Date\t\"Time\"" + year.substr(year.find('\t', 5)), Workbook::kNone, false,
       1, 2},
      {"a quoted cell",
       EditLine(year, 2,
                [](std::string& line) { line = "\"" + line.insert(line.find('\t'), "\""); }),
       Workbook::kNone, false, 2, 1},
      {"a lone quote", EditLine(year, 2, [](std::string& line) { line = "\"" + line; }),
       Workbook::kNone, false, 0, 0},
  };
  for (const Case& c : cases) {
    // Reads of 2 bytes split each signature and the byte-order mark, so they must be put together
    // over several reads. The old workbook's signature also holds a byte 26 at offset 6, where the
    // reader stops in a text, and must be known all the same.
    for (std::size_t readSize : {std::size_t{2}, std::size_t{4096}}) {
      DataFileScan scan = ScanOf(c.bytes, readSize);
      EXPECT_EQ(scan.workbook, c.workbook) << c.what;
      EXPECT_EQ(scan.byteOrderMark, c.mark) << c.what;
      EXPECT_EQ(scan.quoted.line, c.quotedLine) << c.what;
      EXPECT_EQ(scan.quoted.cell, c.quotedCell) << c.what;
      if (c.workbook != Workbook::kNone) {
        EXPECT_EQ(scan.lines, 1u) << c.what;
      }
    }
  }
  // The mark is no part of the first name: the header is as without it.
  EXPECT_EQ(ScanOf("\xEF\xBB\xBF" + year).header, ScanOf(year).header);
}

TEST(ScanDataFile, CountsTheOutputCellsThatReadMinus99InQuotes) {
  std::string year = StampedYear(kHours);
  std::string quoted;
  // Puts quotes around each cell: a TAB closes one and opens the next, a CR closes the last of its
  // line, and a quote after the LF opens the next line.
  for (char byte : year) {
    quoted += byte == '\t'   ? std::string("\"\t\"")
              : byte == '\r' ? std::string("\"\r")
                             : std::string(1, byte);
    if (byte == '\n') quoted += '"';
  }
  // The first line still lacks its opening quote, and the one set after the last LF opens a line
  // that does not exist, so one is added in front and one cut at the end.
  quoted = "\"" + quoted.substr(0, quoted.size() - 1);
  MemoryFiles memory;
  memory.files["data.xls"] = quoted;
  ReadOnlyMemoryFiles files(memory);
  ExtractionSettings settings;
  settings.columns = {5, 1, 5};
  settings.delimiter = ';';
  settings.missingCode = "?";
  const YearCells cells{settings, 2009, {3, 12}};
  DataFileScan scan = ScanDataFile(files, "data.xls", kHours, &cells);
  EXPECT_EQ(scan.quoted.line, 1u);
  EXPECT_EQ(scan.quoted.text, "\"Date\"");
  // Column 5 holds "-99" in quotes and is asked for twice, over hours 3 to 12. Column 1 holds
  // dates and adds nothing.
  EXPECT_EQ(scan.quoted.missingInQuotes, 20u);  // two columns of ten hours
}

TEST(ScanDataFile, HoldsTheLinesOwnDatesAgainstTheirPlaces) {
  const std::string year = StampedYear(kHours);
  const std::string dropped = EditLine(year, 8, [](std::string& line) { line = ""; });
  const std::string withoutLine8 = dropped.substr(0, dropped.find("\r\n\r\n") + 2) +
                                   dropped.substr(dropped.find("\r\n\r\n") + 4);
  for (std::size_t readSize : {std::size_t{3}, std::size_t{4096}}) {
    MemoryFiles memory;
    memory.readSize = readSize;
    ReadOnlyMemoryFiles files(memory);
    memory.files["data.xls"] = withoutLine8;
    DataFileScan scan = ScanDataFile(files, "data.xls", kHours, nullptr, nullptr, {2009});
    EXPECT_EQ(scan.stamps.outOfPlace().line, 8u);
    EXPECT_EQ(scan.stamps.outOfPlace().holds, "2009-01-01 07:00");
    // The whole year goes through the same check with nothing out of place, so the finding above
    // comes from the dropped line and not from the way the stamps are read.
    memory.files["data.xls"] = year;
    EXPECT_EQ(
        ScanDataFile(files, "data.xls", kHours, nullptr, nullptr, {2009}).stamps.outOfPlace().line,
        0u);
    // Without the year, no stamps are looked at.
    memory.files["data.xls"] = withoutLine8;
    EXPECT_FALSE(ScanDataFile(files, "data.xls", kHours).stamps.Found());
  }
}
