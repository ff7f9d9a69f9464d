// Running the built program as a user would: in a folder of its own, with a
// given standard input, capturing its standard output and exit status.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ProgramRun {
  int status = -1;        // exit status, or 128 + signal when it was killed
  std::string console;    // everything written to standard output
  std::string errors;     // everything written to standard error
  long peakKiB = 0;       // peak resident memory
  std::string leftInput;  // what the program left unread of its standard input
};

// What the program gets as standard input.
enum class StandardInput {
  kFile,        // a file holding `input`
  kPipe,        // a pipe that gets `inputPieces`, each but the first once the
                // program has taken the ones before and a pause, and then ends
  kTerminal,    // a pseudo-terminal in raw mode at which `inputPieces` are
                // typed, with a pause before each but the first
  kSilentFifo,  // a FIFO that never had a writer: at its end for a reader
  kSocket,      // a socket that gets `inputPieces`, with a pause before each but
                // the first, and stays open until the program has ended
  kClosed,      // no standard input at all
};

// What the program gets as standard output; the console of the run is
// captured only with kPipe and kTerminal.
enum class StandardOutput {
  kPipe,        // a pipe the test reads
  kTerminal,    // a pseudo-terminal in raw mode, the program's controlling
                // terminal, which the test reads: under wine a console window,
                // whose characters wine writes to it in the locale's encoding
  kClosed,      // no standard output at all
  kBrokenPipe,  // a pipe nobody reads
  kFull,        // a device that is always full (/dev/full)
};

struct RunOptions {
  bool check = false;                  // runs vantrimoleks-check instead of the program
  std::string program;                 // another program to run, without the runner
  std::vector<std::string> arguments;  // given to the program, which ignores them
  StandardInput inputKind = StandardInput::kFile;
  std::string input;                     // for kFile
  std::vector<std::string> inputPieces;  // for kPipe and kTerminal
  bool nonBlockingInput = false;         // standard input handed over with O_NONBLOCK
  StandardOutput output = StandardOutput::kPipe;
  long fileSizeLimit = -1;      // bytes a file may grow to, as on a full disk
  bool unprivileged = false;    // run as user "nobody" when the tests run as root
  long addressSpaceLimit = -1;  // bytes of memory the program may map
  // Then the program is killed and the test ends at once with a failure. Far
  // above a run's normal time, which stays under 3 s also under qemu-user,
  // so that a loaded machine does not reach it.
  unsigned timeoutSeconds = 120;
  std::vector<std::string> environment;  // "NAME=value" settings added for the run
};

// Options of a run whose standard input is a file of `input`.
RunOptions InputOf(std::string input);

// Options of a run whose standard input is a pipe that gets `pieces`.
RunOptions PipedInput(std::vector<std::string> pieces);

// The user id a run with `unprivileged` has.
unsigned UnprivilegedUser();

// The program under test: VANTRIMOLEKS_PROGRAM, else the build's own (for
// the check: VANTRIMOLEKS_CHECK_PROGRAM, else the build's own). When
// VANTRIMOLEKS_RUNNER is set (tests/run_under_wine.sh, say), the runner is
// started with the program as its argument. Never blocks past the deadline:
// a program that has not ended by then is killed, and an exception (which
// GoogleTest reports as the test's failure) ends the test, as nothing more
// of it can hold. The program is killed with the test's process, too.
ProgramRun RunProgramIn(const std::string& folder, const RunOptions& options = {});

// The file of the program under test.
std::string ProgramUnderTest();

// The check under test, as RunProgramIn starts it with `check`.
std::string CheckUnderTest();

// True when the program under test is a Windows executable.
bool ProgramIsWindowsBuild();

// True when the program under test runs under qemu-user (the runner is a
// qemu- program): a build for another processor.
bool ProgramIsEmulated();

// `folder` as the program under test names it: under wine, on drive Z: with
// backslashes.
std::string ProgramFolder(const std::string& folder);

// A process that holds a file open the way another Windows program would:
// without sharing, or (kWriter) for writing and sharing only reading, as a
// spreadsheet holds a file it has open. Needs VANTRIMOLEKS_HOLD_FILE, the
// helper that does it. Gives up on a helper that says nothing for a minute.
class FileHolder {
 public:
  enum Mode { kSharingNothing, kWriter };
  // Returns once it is held.
  explicit FileHolder(const std::string& name, Mode mode = kSharingNothing);
  ~FileHolder();  // lets go and waits
  FileHolder(const FileHolder&) = delete;
  FileHolder& operator=(const FileHolder&) = delete;
  bool held() const { return held_; }

 private:
  int child_ = -1;
  int input_ = -1;
  bool held_ = false;
};
