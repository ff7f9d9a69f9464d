// Inputs that no list of the program's behaviour names: its own output as a
// data file, files that never end, lines far larger than the memory they
// may take, odd system errors, standard streams that are non-blocking or
// shared with a later reader, and names that would write into another file.
// Each ends in a sound answer, within bounded memory, and loses nothing.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/reference.h"

namespace {

// The example control file with its period, columns and output name.
std::string ControlFile(const std::string& first, const std::string& last,
                        const std::string& columns = "1-4, 33-20, 34",
                        const std::string& output = kOutputName) {
  std::string control = ExampleWith("20090301", first);
  control.replace(control.find("20101031"), 8, last);
  control.replace(control.find("1-4, 33-20, 34"), 14, columns);
  control.replace(control.find(kOutputName), kOutputName.size(), output);
  return control;
}

// The settings of that control file, for the reference walk.
ExtractionSettings Settings(const std::string& first, const std::string& last,
                            const std::string& columns = "1-4,33-20,34") {
  ExtractionSettings settings = ExampleSettings();
  settings.firstDay = first;
  settings.lastDay = last;
  settings.columns = ReferenceColumns(columns);
  return settings;
}

const char* WhyNoPosixFiles() {
  return ProgramIsWindowsBuild() ? "FIFOs, sockets, errno values and O_NONBLOCK are POSIX only"
                                 : nullptr;
}

constexpr long kMiB = 1024;  // in KiB, as peak memory is given

}  // namespace

TEST_F(EndToEnd, NeverReadsTheOutputItIsWriting) {
  // The output is named as the data file of a later year, directly or
  // through a link: when that year is reached, the file is being written,
  // so it is refused, and the output keeps the blocks written before.
  WriteYears(2009, 2009);
  std::string whole2009 =
      DueBlocksOf([] { return ReferenceExtract(Settings("20091231", "20091231")); }());
  struct Case {
    std::string output;
    bool linked;  // the 2010 data file is a link to the output
  } cases[] = {
      {"Morvela_2010_data.xls", false}, {"./Morvela_2010_data.xls", false}, {"out.txt", true}};
  for (const Case& c : cases) {
    if (c.linked && ProgramIsWindowsBuild()) continue;
    SCOPED_TRACE(c.output);
    TempFolder folder;
    WriteYears(2009, 2009);
    if (c.linked) std::filesystem::create_symlink(c.output, "Morvela_2010_data.xls");
    WriteBytes("Vantrimoleks.ini", ControlFile("20091231", "20100102", "1-4, 33-20, 34", c.output));
    ProgramRun run = RunProgramIn(folder.path());
    ExpectFailureReport(run, kRunning, "EInOutError : Access denied");
    EXPECT_EQ(ReadBytes(c.output), whole2009);
  }
}

namespace {

// A FAT file system of its own, mounted through FUSE (fusefat) at `path()`
// and unmounted at the end; mounted() is false where that cannot be done.
class FuseFat {
 public:
  FuseFat() : image_(TempPath("fat.img")), path_(TempPath("fat")) {
    std::filesystem::create_directory(path_);
    std::string make = "truncate -s 16M '" + image_ + "' && mkfs.vfat '" + image_ + "'";
    std::string mount = "timeout 20 fusefat -o rw+ '" + image_ + "' '" + path_ + "'";
    mounted_ =
        ::access("/dev/fuse", R_OK | W_OK) == 0 &&
        std::system((make + " >/dev/null 2>&1 && " + mount + " >/dev/null 2>&1").c_str()) == 0 &&
        std::system(("mountpoint -q '" + path_ + "'").c_str()) == 0;
  }
  ~FuseFat() {
    if (mounted_) std::system(("timeout 20 fusermount -u '" + path_ + "' 2>/dev/null").c_str());
    // A mount that would not go leaves its folder: no exception out of here.
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
    std::filesystem::remove(image_, ignored);
  }
  FuseFat(const FuseFat&) = delete;
  FuseFat& operator=(const FuseFat&) = delete;
  bool mounted() const { return mounted_; }
  const std::string& path() const { return path_; }

 private:
  static std::string TempPath(const std::string& name) {
    return std::filesystem::current_path().string() + "/../" +
           std::filesystem::current_path().filename().string() + "." + name;
  }
  std::string image_, path_;
  bool mounted_ = false;
};

}  // namespace

TEST_F(EndToEnd, NeverReadsTheOutputUnderAnotherSpellingOnAFatFileSystem) {
  if (const char* why = WhyNoPosixFiles()) GTEST_SKIP() << why;
  // Through FUSE each spelling of a name has its own file number there, and
  // locks through one spelling do not stop a reader through another. The
  // output "morvela_2010_data.xls" is still not read as the 2010 data file.
  FuseFat fat;
  if (!fat.mounted()) GTEST_SKIP() << "no FAT file system through FUSE here (fusefat, /dev/fuse)";
  WriteYears(2009, 2009);
  std::string output = "morvela_2010_data.xls";
  std::string expected = DueBlocksOf(ReferenceExtract(Settings("20091231", "20091231")));
  WriteBytes(fat.path() + "/Morvela_2009_data.xls", ReadBytes("Morvela_2009_data.xls"));
  WriteBytes(fat.path() + "/Vantrimoleks.ini",
             ControlFile("20091231", "20100102", "1-4, 33-20, 34", output));
  ProgramRun run = RunProgramIn(fat.path());
  ExpectFailureReport(run, kRunning, "EInOutError : Access denied");
  EXPECT_EQ(ReadBytes(fat.path() + "/" + output), expected);
}

TEST_F(EndToEnd, EndsAFileThatNeverEndsWithItsOwnReport) {
  // /dev/zero (wine follows the link to it too) is one endless line without
  // a TAB. As the first year's, its header line is kept for the cells asked
  // for, and the cap of a kept part ends it; as a later year's, the header
  // line is only scanned, and the longest line there may be ends it. Both
  // in bounded memory, the output keeping the blocks due before.
  WriteYears(2009, 2009);
  struct Case {
    std::string first, zeroYear, report;
  } cases[] = {{"20091231", "2009", "EOutOfMemory : Out of memory"},
               {"20091231", "2010", "EInOutError : Invalid input"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zeroYear);
    TempFolder folder;
    WriteYears(2009, 2009);
    std::string zero = "Morvela_" + c.zeroYear + "_data.xls";
    std::filesystem::remove(zero);
    std::filesystem::create_symlink("/dev/zero", zero);
    WriteBytes("Vantrimoleks.ini", ControlFile(c.first, "20100101"));
    RunOptions options;
    options.timeoutSeconds = 1200;  // 4 GiB scanned: 10 s under qemu-user, 150 s at a load of 30
    ProgramRun run = RunProgramIn(folder.path(), options);
    ExpectFailureReport(run, kRunning, c.report);
    std::string before =
        c.zeroYear == "2009" ? "" : ReferenceExtract(Settings("20091231", "20091231"));
    EXPECT_EQ(ReadBytes(kOutputName), DueBlocksOf(before));
    if (WhyNoMemoryCheck() == nullptr) {
      long kept = c.zeroYear == "2009" ? 256 * kMiB : 0;
      EXPECT_LE(run.peakKiB, BaselinePeakKiB() + 2 * kept + 4 * kMiB);
    }
  }
}

TEST_F(EndToEnd, KeepsAPartOfALineOfUpTo256MiBAndNoMore) {
  // The first year's header line, without a TAB, is kept whole for the
  // cells asked for: 256 MiB of it are read, one byte more ends the run.
  // The header is a hole of zero bytes in a sparse file, which costs no disk.
  constexpr std::size_t kCap = std::size_t{256} << 20;
  std::string empty;
  for (int line = 0; line < 25; ++line) empty += "\r\n";
  for (std::size_t length : {kCap - 1, kCap, kCap + 1}) {
    SCOPED_TRACE(length);
    TempFolder folder;
    {
      std::ofstream data("Morvela_2009_data.xls", std::ios::binary);
      data.seekp(static_cast<std::streamoff>(length));
      data << "\r\n";
    }
    WriteBytes("Vantrimoleks.ini", ControlFile("20090101", "20090101", "2"));
    ProgramRun run = RunProgramIn(folder.path());
    if (length <= kCap) {
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.console, kRunning + "Extracted 24 hours of data, press ENTER!");
      EXPECT_EQ(ReadBytes(kOutputName), empty);
    } else {
      ExpectFailureReport(run, kRunning, "EOutOfMemory : Out of memory");
      EXPECT_EQ(ReadBytes(kOutputName), "");
    }
    if (WhyNoMemoryCheck() == nullptr) {
      // The buffer grows to the cap and one read, and no further; a Windows
      // heap copies a block it grows, so there it takes twice that at once.
      long kept = (ProgramIsWindowsBuild() ? 2 : 1) * 256 * kMiB;
      EXPECT_LE(run.peakKiB, BaselinePeakKiB() + kept + 4 * kMiB);
    }
  }
}

TEST_F(EndToEnd, ExtractsAPeriodPastTheFourGiBOffsetOfADataFile) {
  // The first two hours of 2009 are a line of exactly 4 GiB, the longest
  // one that is only scanned, and one of 410 MiB: holes of zero bytes in a
  // sparse file of 4.4 GiB, which cost no disk. The period, the second day,
  // lies past them and is extracted exactly, also by a 32-bit build.
  WriteYears(2009, 2009);
  const std::string expected = ReferenceExtract(Settings("20090102", "20090102"));
  const std::string sample = ReadBytes("Morvela_2009_data.xls");
  std::size_t header = sample.find("\r\n") + 2;
  std::size_t hour3 = sample.find("\r\n", sample.find("\r\n", header) + 2) + 2;
  {
    std::ofstream data("Morvela_2009_data.xls", std::ios::binary | std::ios::trunc);
    data.write(sample.data(), static_cast<std::streamsize>(header));
    std::streamoff at = static_cast<std::streamoff>(header);
    for (std::streamoff hole : {std::streamoff{4} << 30, std::streamoff{410} << 20}) {
      at += hole;
      data.seekp(at);
      data << "\r\n";
      at += 2;
    }
    data.write(sample.data() + hour3, static_cast<std::streamsize>(sample.size() - hour3));
    ASSERT_TRUE(data.good());
  }
  ASSERT_GT(std::filesystem::file_size("Morvela_2009_data.xls"), (std::uintmax_t{44} << 30) / 10);
  WriteBytes("Vantrimoleks.ini", ControlFile("20090102", "20090102"));
  RunOptions options;
  options.timeoutSeconds = 1200;  // 4.4 GiB are read: 20 s under qemu-user, 250 s at a load of 30
  ProgramRun run = Run(options);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, kRunning + "Extracted 24 hours of data, press ENTER!");
  EXPECT_TRUE(ReadBytes(kOutputName) == expected);
}

TEST_F(EndToEnd, TakesMemoryForTheKeptPartOfALineOnly) {
  if (const char* why = WhyNoPosixFiles()) GTEST_SKIP() << why;
  // Lines of 300 MiB, more than the cap, streamed through a FIFO: one before
  // the period, only scanned; one in the period whose cells after the
  // second are not asked for. Peak memory stays that of ordinary data.
  const std::string header = "Date\tT\r\n";
  const std::string hour = "2009\t-99\r\n";
  const std::string huge(1 << 20, 'z');
  std::string hours;  // the output of 23 such hours
  for (int n = 0; n < 23; ++n) hours += "2009\t?\r\n";
  struct Case {
    const char* what;
    std::vector<FifoFeeder::Piece> pieces;
    std::string expected;
  } cases[] = {
      {"a skipped line",
       {{header}, {huge, 300}, {"\r\n"}, {hour, 48}},
       header + hours + "2009\t?\r\n"},
      {"a kept line's tail",
       {{header}, {hour, 24}, {"1\t-99\t"}, {huge, 300}, {"\r\n"}, {hour, 23}},
       header + "1\t?\r\n" + hours},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    FifoFeeder feeder("Morvela_2009_data.xls", c.pieces);
    WriteBytes("Vantrimoleks.ini", ControlFile("20090102", "20090102", "1-2"));
    ProgramRun run = RunProgramIn(folder.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, kRunning + "Extracted 24 hours of data, press ENTER!");
    EXPECT_EQ(ReadBytes(kOutputName), c.expected);
    if (WhyNoMemoryCheck() == nullptr) {
      EXPECT_LE(run.peakKiB, BaselinePeakKiB() + 4 * kMiB);
    }
  }
}

TEST_F(EndToEnd, TakesAtMostTwiceTheKeptPartOfALine) {
  // A kept part of 64 MiB (a header line without a TAB), and an output line
  // that could be 90 MB (451 picks of a line of 200 KB), which therefore
  // goes out cell by cell: memory stays within twice the longest kept part
  // plus 4 MiB.
  struct Case {
    const char* what;
    std::string data;
    std::string columns;
    long keptKiB;
  } cases[] = {
      {"a long kept part", std::string(64 << 20, 'h') + "\r\n", "1-4, 33-20, 34", 64 * kMiB},
      {"a long output line", "H\r\n" + std::string(200000, 'c') + "\r\n", "1,1-333,1-117", 196},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    WriteBytes("Morvela_2009_data.xls", c.data);
    WriteBytes("Vantrimoleks.ini", ControlFile("20090101", "20090101", c.columns));
    ProgramRun run = RunProgramIn(folder.path());
    EXPECT_EQ(run.status, 0);
    ExtractionSettings settings = Settings("20090101", "20090101", c.columns);
    EXPECT_TRUE(ReadBytes(kOutputName) == ReferenceExtract(settings));
    if (WhyNoMemoryCheck() == nullptr) {
      EXPECT_LE(run.peakKiB, BaselinePeakKiB() + 2 * c.keptKiB + 4 * kMiB);
    }
  }
}

TEST_F(EndToEnd, ReadsADataFileThatComesInPieces) {
  if (const char* why = WhyNoPosixFiles()) GTEST_SKIP() << why;
  // A FIFO whose writer pauses inside CR LF pairs and inside lines: the
  // program waits for it, as other tools read a stream.
  std::vector<FifoFeeder::Piece> pieces = {{"Date\tT\r"},   {"\n1\t-99\r"}, {"\n2\t5"},
                                           {".0\r\n3\t-9"}, {"9\r"},        {"\n"}};
  FifoFeeder feeder("Morvela_2009_data.xls", pieces, 100);
  WriteBytes("Vantrimoleks.ini", ControlFile("20090101", "20090101", "2,1"));
  ProgramRun run = Run();
  EXPECT_EQ(run.status, 0);
  std::string expected = "T\tDate\r\n?\t1\r\n5.0\t2\r\n?\t3\r\n";
  for (int n = 4; n <= 24; ++n) expected += "\t\r\n";
  EXPECT_EQ(ReadBytes(kOutputName), expected);
}

TEST_F(EndToEnd, ReportsSystemErrorsAsTheWindowsBuildWould) {
  if (const char* why = WhyNoPosixFiles()) GTEST_SKIP() << why;
  // /proc/self/mem cannot be read at its start (EIO: a read fault, 30 + 131);
  // a socket cannot be opened (ENXIO: no such device, 55).
  struct Case {
    std::string what, report;
  } cases[] = {{"/proc/self/mem", "Exception : Unknown Run-Time error : 161"},
               {"a socket", "Exception : Unknown Run-Time error : 055"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    WriteBytes("Vantrimoleks.ini", ExampleControlFile());
    if (c.what == "a socket") {
      int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::string name = "Morvela_2009_data.xls";
      name.copy(address.sun_path, name.size());
      ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
      ProgramRun run = RunProgramIn(folder.path());
      ::close(listener);
      ExpectFailureReport(run, kRunning, c.report);
    } else {
      std::filesystem::create_symlink(c.what, "Morvela_2009_data.xls");
      ExpectFailureReport(RunProgramIn(folder.path()), kRunning, c.report);
    }
  }
}

TEST_F(EndToEnd, WaitsForEnterOnANonBlockingStandardInput) {
  if (const char* why = WhyNoPosixFiles()) GTEST_SKIP() << why;
  // ENTER comes 300 ms after the wait begins, on a pipe handed over with
  // O_NONBLOCK set: the wait goes on until it is there.
  WriteYears(2012, 2012);
  WriteBytes("Vantrimoleks.ini", ControlFile("20120229", "20120229"));
  RunOptions options = PipedInput({"", "\r\n"});
  options.nonBlockingInput = true;
  ProgramRun run = Run(options);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, kRunning + "Extracted 24 hours of data, press ENTER!");
}

TEST_F(EndToEnd, EndsTheWaitAtOnceOnAFifoThatNeverHadAWriter) {
  if (const char* why = WhyNoPosixFiles()) GTEST_SKIP() << why;
  // Such a FIFO is at its end for every reader, blocking or not: the wait
  // ends at once.
  WriteYears(2012, 2012);
  WriteBytes("Vantrimoleks.ini", ControlFile("20120229", "20120229"));
  for (bool nonBlocking : {false, true}) {
    SCOPED_TRACE(nonBlocking ? "non-blocking" : "blocking");
    std::filesystem::remove(kOutputName);
    RunOptions options;
    options.inputKind = StandardInput::kSilentFifo;
    options.nonBlockingInput = nonBlocking;
    ProgramRun run = Run(options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, kRunning + "Extracted 24 hours of data, press ENTER!");
  }
}

TEST_F(EndToEnd, TakesTheWaitsLineFromATerminalByteByByte) {
  if (const char* why = WhyNoPosixFiles()) GTEST_SKIP() << why;
  // A terminal cannot be looked into: a byte 26 typed there ends the wait
  // and is taken, and the LF after a CR is left.
  struct Case {
    std::string typed, left;
  } cases[] = {{"\x1arest\r\n", "rest\r\n"}, {"typed\r\nrest", "\nrest"}, {"typed\nrest", "rest"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TempFolder folder;
    RunOptions options;
    options.inputKind = StandardInput::kTerminal;
    options.inputPieces = {c.typed};
    ProgramRun run = RunProgramIn(folder.path(), options);  // writes the example file and waits
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, kTemplateNotice);
    EXPECT_EQ(run.leftInput, c.left);
  }
}

TEST_F(EndToEnd, TakesExactlyOneLineEndAtTheWaitForEnter) {
  // What a later reader of the same standard input gets, as in
  // { vantrimoleks; cat; } < answers.txt. A file is read back to just after
  // the line end; a pipe is looked into before a byte is taken, and an LF
  // that is not there yet after a CR is not waited for.
  struct Case {
    std::vector<std::string> pieces;  // one piece: a file; more: a pipe
    bool pipe;
    std::string left;
  } cases[] = {
      {{"\r\nrest"}, false, "rest"},
      {{"\rrest"}, false, "rest"},
      {{"typed\nrest"}, false, "rest"},
      {{"\x1a"
        "rest"},
       false,
       "\x1a"
       "rest"},
      {{"\r\nrest"}, true, "rest"},
      {{"\nrest"}, true, "rest"},
      {{"\r", "\nrest"}, true, "\nrest"},
      {{"ab\x1a"
        "rest"},
       true,
       "\x1a"
       "rest"},
      // Lines longer than a look at once: a CR as the last byte looked at,
      // an LF just after it, and lines of many looks.
      {{std::string(65535, 'x') + "\r\nrest"}, false, "rest"},
      {{std::string(65535, 'x') + "\r", "\nrest"}, true, "\nrest"},
      {{std::string(300000, 'x') + "\rrest"}, false, "rest"},
      {{std::string(300000, 'x') + "\rrest"}, true, "rest"},
      {{std::string(300000, 'x') + "\x1a\r\n"}, true, "\x1a\r\n"},
  };
  for (const Case& c : cases) {
    // Under wine a pipe from Linux cannot be looked into.
    if (c.pipe && ProgramIsWindowsBuild()) continue;
    SCOPED_TRACE(std::to_string(c.pieces[0].size()) + " bytes from " + c.pieces[0].substr(0, 8) +
                 (c.pipe ? " through a pipe" : " in a file"));
    TempFolder folder;
    RunOptions options = c.pipe ? PipedInput(c.pieces) : InputOf(c.pieces[0]);
    ProgramRun run = RunProgramIn(folder.path(), options);  // writes the example file and waits
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, kTemplateNotice);
    EXPECT_EQ(run.leftInput, c.left);
  }
}

TEST_F(EndToEnd, EndsTheWaitAtOnceOnASocketThatStaysOpen) {
  if (const char* why = WhyNoPosixFiles()) GTEST_SKIP() << why;
  // The socket sends a line and stays open: the wait takes the line end and
  // ends, without waiting for an LF after a CR or anything more.
  struct Case {
    std::string sent, left;
  } cases[] = {{"\r", ""}, {"typed\r", ""}, {"\r\nrest", "rest"}, {"\rrest", "rest"}, {"\n", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    TempFolder folder;
    RunOptions options;
    options.inputKind = StandardInput::kSocket;
    options.inputPieces = {c.sent};
    ProgramRun run = RunProgramIn(folder.path(), options);  // writes the example file and waits
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, kTemplateNotice);
    EXPECT_EQ(run.leftInput, c.left);
  }
}

TEST_F(EndToEnd, RefusesAnOutputNameThatWouldWriteIntoAnotherFile) {
  if (!ProgramIsWindowsBuild()) GTEST_SKIP() << "a colon is a byte like any other in names here";
  // On NTFS "name:stream" is a hidden stream inside the file "name". A second
  // colon right after the drive of the test's folder (wine's Z:) would name
  // ":out.txt" in that folder.
  WriteYears(2009, 2010);
  std::string data = ReadBytes("Morvela_2009_data.xls");
  for (std::string name :
       {"Morvela_2009_data.xls:hidden", "out:txt", "C:out.txt:x", "Z::out.txt"}) {
    SCOPED_TRACE(name);
    WriteBytes("Vantrimoleks.ini", ExampleWith(kOutputName, name));
    auto before = FilesExcept("");
    ExpectFailureReport(Run(), kRunning, "Exception : Unknown Run-Time error : 123");
    EXPECT_EQ(FilesExcept(""), before);
  }
  EXPECT_EQ(ReadBytes("Morvela_2009_data.xls"), data);
}

TEST_F(EndToEnd, NeverWritesThroughALinkAtTheControlFileName) {
  if (const char* why = WhyNoPosixFiles()) GTEST_SKIP() << why;
  // A dangling link is no control file, and the example file is not written
  // through it.
  std::filesystem::create_symlink("elsewhere.ini", "Vantrimoleks.ini");
  ExpectFailureReport(Run(), "", "EInOutError : Access denied");
  EXPECT_FALSE(PathExists("elsewhere.ini"));
  EXPECT_TRUE(std::filesystem::is_symlink("Vantrimoleks.ini"));
}
