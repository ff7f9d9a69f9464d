// End-to-end cases of files that another program holds: the check gives 2
// where a run's open then fails, and nothing where it does not, and takes
// no lock of its own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/program_run.h"
#include "tests/test_support.h"

namespace {

const std::string kControl = "Vantrimoleks.ini";
const std::string k2010 = "Morvela_2010_data.xls";

enum class Hold {
  kExclusiveFlock,  // POSIX: as a run holds its output
  kSharedFlock,     // POSIX: as a run holds a file it reads
  kRecordLock,      // POSIX: fcntl, as office suites lock a file they have open
  kWriter,          // Windows: open for writing, sharing only reading
  kSharingNothing,  // Windows: open for reading, sharing nothing
};

// Another program's hold on `name` while it lives: the test's own lock on
// POSIX, the hold_file helper on Windows.
class Holder {
 public:
  Holder(const std::string& name, Hold hold) {
    if (hold == Hold::kWriter || hold == Hold::kSharingNothing) {
      helper_ = std::make_unique<FileHolder>(
          name, hold == Hold::kWriter ? FileHolder::kWriter : FileHolder::kSharingNothing);
      held_ = helper_->held();
      return;
    }
    fd_ = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) return;
    if (hold == Hold::kRecordLock) {
      struct flock range = {};
      range.l_type = F_WRLCK;
      range.l_whence = SEEK_SET;
      held_ = ::fcntl(fd_, F_SETLK, &range) == 0;
    } else {
      held_ = ::flock(fd_, (hold == Hold::kExclusiveFlock ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
    }
  }
  ~Holder() {
    if (fd_ >= 0) ::close(fd_);
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  bool held() const { return held_; }

 private:
  int fd_ = -1;
  std::unique_ptr<FileHolder> helper_;
  bool held_ = false;
};

}  // namespace

class EndToEndHeld : public EndToEnd {};

// Each hold goes to the check and then to the run: 2 where the run's open
// fails, with the run's own words and the cure, and no word of it where the
// run extracts.
TEST_F(EndToEndHeld, TellsAFileThatAnotherProgramHoldsAsTheRunMeetsIt) {
  const bool windows = ProgramIsWindowsBuild();
  const struct {
    const char* what;
    bool onWindows;
    std::string name;
    Hold hold;
    bool runFails;
  } cases[] = {
      {"a data file under an exclusive flock", false, k2010, Hold::kExclusiveFlock, true},
      {"the control file under an exclusive flock", false, kControl, Hold::kExclusiveFlock, true},
      {"a data file under a shared flock", false, k2010, Hold::kSharedFlock, false},
      {"a data file under a record lock", false, k2010, Hold::kRecordLock, false},
      {"a data file open for writing", true, k2010, Hold::kWriter, true},
      {"a data file open without sharing", true, k2010, Hold::kSharingNothing, true},
      {"the control file open for writing", true, kControl, Hold::kWriter, true},
  };
  for (const auto& c : cases) {
    if (c.onWindows != windows) continue;
    SCOPED_TRACE(c.what);
    TempFolder folder;
    WriteYears(2009, 2010);
    WriteBytes(kControl, ExampleControlFile());
    Holder holder(c.name, c.hold);
    ASSERT_TRUE(holder.held()) << "set VANTRIMOLEKS_HOLD_FILE to the hold_file helper";
    ProgramRun check = RunProgramIn(folder.path(), CheckOptions());
    const std::string said = Unwrapped(check.console);
    const std::string error = "  Error: " + c.name +
                              " is held by another program: a run fails when it opens it, with "
                              "\"EInOutError : Access denied\".\r\n"
                              "     Cure: close it in the other program first.\r\n";
    EXPECT_EQ(check.status, c.runFails ? 2 : 0) << check.console;
    EXPECT_EQ(said.find(error) != std::string::npos, c.runFails) << check.console;
    EXPECT_EQ(said.find("held by another program") != std::string::npos, c.runFails)
        << check.console;
    ProgramRun run = RunProgramIn(folder.path(), InputOf("\n"));
    if (!c.runFails) {
      EXPECT_EQ(run.status, 0);
      EXPECT_NE(run.console.find("Extracted 14640 hours"), std::string::npos) << run.console;
    } else {
      ExpectFailureReport(run, c.name == kControl ? "" : kRunning, "EInOutError : Access denied");
    }
  }
}

// While the check runs, another program takes and gives back an exclusive
// lock on each file it reads, over and over: the check's looks never hold
// one that stands in its way (a run would: it reads under a shared lock).
TEST_F(EndToEndHeld, TakesNoLockThatStandsInAnotherProgramsWay) {
  if (ProgramIsWindowsBuild()) {
    GTEST_SKIP() << "a look on Windows is an open that shares reading, closed at once";
  }
  WriteYears(2009, 2010);
  WriteBytes(kControl, ExampleControlFile());
  // The output taken, so that the stop's look at it is made too.
  WriteBytes(kOutputName, "");
  std::atomic<bool> stop{false};
  std::atomic<long> granted{0};
  std::atomic<long> refused{0};
  std::thread locker([&] {
    const std::string names[] = {kControl, "Morvela_2009_data.xls", k2010, kOutputName};
    while (!stop) {
      for (const std::string& name : names) {
        int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
          ++granted;
          ::flock(fd, LOCK_UN);
        } else {
          ++refused;
        }
        ::close(fd);
      }
    }
  });
  for (int round = 0; round < 5; ++round) {
    ProgramRun check = RunProgramIn(folder_.path(), CheckOptions());
    // The output's name is taken; the locker's own lock may be seen, too.
    EXPECT_EQ(check.status, 2) << check.console;
  }
  stop = true;
  locker.join();
  EXPECT_GT(granted.load(), 0);
  EXPECT_EQ(refused.load(), 0);
}
