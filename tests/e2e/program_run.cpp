#include "tests/e2e/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/test_support.h"

namespace {

std::string Setting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The folder the tests started in, against which settings that name files
// are read.
const std::filesystem::path kStartFolder = std::filesystem::current_path();

// The file a setting names, or `built` when it is not set.
std::string SettingPath(const char* name, const char* built) {
  std::string path = Setting(name);
  if (path.empty()) return built;
  return (kStartFolder / path).lexically_normal().string();
}

std::string ProgramPath(bool check = false) {
  if (check) return SettingPath("VANTRIMOLEKS_CHECK_PROGRAM", VANTRIMOLEKS_BUILT_CHECK);
  return SettingPath("VANTRIMOLEKS_PROGRAM", VANTRIMOLEKS_BUILT_PROGRAM);
}

// The runner: a path, against the start folder, or a command on the PATH.
std::string RunnerPath() {
  std::string runner = Setting("VANTRIMOLEKS_RUNNER");
  if (runner.find('/') == std::string::npos) return runner;
  return SettingPath("VANTRIMOLEKS_RUNNER", "");
}

// The helper that starts a program and tells its peak memory.
std::string MeasuredStartPath() { return VANTRIMOLEKS_MEASURED_START; }

// A copy of `file` in `folder`, which every user may run.
std::string RunnableCopy(const std::string& file, const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::perms runnable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec;
  fs::create_directories(folder);
  fs::permissions(folder, runnable);
  std::string copy = folder + "/" + fs::path(file).filename().string();
  fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
  fs::permissions(copy, runnable);
  return copy;
}

// Limits a resource of this process and its programs; a negative value
// leaves it as it is.
void SetLimit(int resource, long value) {
  if (value < 0) return;
  struct rlimit limit;
  limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(value);
  ::setrlimit(resource, &limit);
}

// Runs `program` with `arguments` in this (child) process, after `prefix`
// (a helper that starts it) and through the runner when one is set.
[[noreturn]] void Exec(std::vector<std::string> prefix, std::string program,
                       std::vector<std::string> arguments, bool throughRunner = true) {
  std::string runner = throughRunner ? RunnerPath() : "";
  std::vector<char*> argv;
  for (std::string& word : prefix) argv.push_back(word.data());
  if (!runner.empty()) argv.push_back(runner.data());
  argv.push_back(program.data());
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  ::execvp(argv[0], argv.data());
  ::_exit(127);
}

void ClosePair(int (&fds)[2]) {
  for (int& fd : fds) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

// The files of one run, beside its folder so that the program never sees
// them: standard input, standard error, the peak memory, a FIFO, and copies
// of the programs for another user.
struct RunFiles {
  explicit RunFiles(const std::string& folder)
      : stem(folder + "/../" + std::filesystem::path(folder).filename().string()) {}
  ~RunFiles() {
    for (const std::string& name : {input(), errors(), peak(), fifo()}) {
      std::filesystem::remove(name);
    }
    std::filesystem::remove_all(copies());
  }
  std::string input() const { return stem + ".stdin"; }
  std::string errors() const { return stem + ".stderr"; }
  std::string peak() const { return stem + ".peak"; }
  std::string fifo() const { return stem + ".fifo"; }
  std::string copies() const { return stem + ".bin"; }
  std::string stem;
};

// Standard input as it is handed to the program, and the test's end of it.
struct Input {
  Input() = default;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  ~Input() {
    if (programEnd >= 0) ::close(programEnd);
    if (testEnd >= 0) ::close(testEnd);
  }
  int programEnd = -1;  // what the program gets as descriptor 0
  int testEnd = -1;     // a pipe's writing end, a terminal's master side
};

// Starting, part 1: makes the standard input the options ask for.
void PrepareInput(const RunOptions& options, const RunFiles& files, Input& input) {
  int fds[2] = {-1, -1};
  switch (options.inputKind) {
    case StandardInput::kFile:
      WriteBytes(files.input(), options.input);
      input.programEnd = ::open(files.input().c_str(), O_RDONLY | O_CLOEXEC);
      break;
    case StandardInput::kPipe:
      if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
      input.programEnd = fds[0];
      input.testEnd = fds[1];
      break;
    case StandardInput::kTerminal: {
      input.testEnd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
      if (input.testEnd < 0 || ::grantpt(input.testEnd) != 0 || ::unlockpt(input.testEnd) != 0) {
        throw std::runtime_error("posix_openpt");
      }
      input.programEnd = ::open(::ptsname(input.testEnd), O_RDWR | O_NOCTTY | O_CLOEXEC);
      struct termios raw;
      if (input.programEnd < 0 || ::tcgetattr(input.programEnd, &raw) != 0) {
        throw std::runtime_error("terminal");
      }
      ::cfmakeraw(&raw);  // every byte typed is read as it is: no line editing, no signals
      ::tcsetattr(input.programEnd, TCSANOW, &raw);
      break;
    }
    case StandardInput::kSilentFifo:
      if (::mkfifo(files.fifo().c_str(), 0600) != 0) throw std::runtime_error("mkfifo");
      // Opening for reading without a writer needs O_NONBLOCK.
      input.programEnd = ::open(files.fifo().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      if (!options.nonBlockingInput) ::fcntl(input.programEnd, F_SETFL, 0);
      break;
    case StandardInput::kSocket:
      if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
        throw std::runtime_error("socketpair");
      }
      input.programEnd = fds[0];
      input.testEnd = fds[1];
      break;
    case StandardInput::kClosed:
      break;
  }
  if (options.nonBlockingInput && input.programEnd >= 0) {
    ::fcntl(input.programEnd, F_SETFL, ::fcntl(input.programEnd, F_GETFL) | O_NONBLOCK);
  }
}

// The test's and the program's end of a pseudo-terminal, in raw mode so
// that the bytes written are read as they are.
void OpenTerminal(int (&ends)[2]) {
  ends[0] = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (ends[0] < 0 || ::grantpt(ends[0]) != 0 || ::unlockpt(ends[0]) != 0) {
    throw std::runtime_error("posix_openpt");
  }
  ends[1] = ::open(::ptsname(ends[0]), O_RDWR | O_NOCTTY | O_CLOEXEC);
  struct termios raw;
  if (ends[1] < 0 || ::tcgetattr(ends[1], &raw) != 0) throw std::runtime_error("terminal");
  ::cfmakeraw(&raw);
  ::tcsetattr(ends[1], TCSANOW, &raw);
}

// In the child: makes descriptor 1 the standard output the options ask for.
void SetUpOutput(StandardOutput output, int pipeEnd) {
  int broken[2] = {-1, -1};
  switch (output) {
    case StandardOutput::kPipe:
      ::dup2(pipeEnd, 1);
      break;
    case StandardOutput::kTerminal:
      ::ioctl(pipeEnd, TIOCSCTTY, 0);  // in a session of its own
      ::dup2(pipeEnd, 1);
      break;
    case StandardOutput::kClosed:
      ::close(1);
      break;
    case StandardOutput::kBrokenPipe:
      if (::pipe(broken) == 0) {
        ::dup2(broken[1], 1);
        ClosePair(broken);
      }
      break;
    case StandardOutput::kFull: {
      int full = ::open("/dev/full", O_WRONLY);
      ::dup2(full, 1);
      ::close(full);
      break;
    }
  }
}

// Starting, part 2: the program in its folder, in a process group of its
// own so that the deadline reaches whatever it starts. Standard error goes
// to a file, so that no process the program starts (wine's server, say)
// can hold the test's output open.
pid_t StartProgram(const std::string& folder, const RunOptions& options, const RunFiles& files,
                   const Input& input, int outputEnd) {
  const bool underTest = options.program.empty();
  std::string program = underTest ? ProgramPath(options.check) : options.program;
  std::string measuredStart = MeasuredStartPath();
  const bool asNobody = options.unprivileged && ::geteuid() == 0;
  if (asNobody) {
    // The build may lie in a folder that user "nobody" cannot enter.
    program = RunnableCopy(program, files.copies());
    measuredStart = RunnableCopy(measuredStart, files.copies());
  }
  const pid_t test = ::getpid();
  // A terminal is the controlling terminal of a session of the program's
  // own, whose leader leads its process group as well.
  const bool session = options.output == StandardOutput::kTerminal;
  pid_t child = ::fork();
  if (child != 0) {
    if (!session) ::setpgid(child, child);  // also here, so that a kill at once reaches it
    return child;
  }
  if (session) {
    ::setsid();
  } else {
    ::setpgid(0, 0);
  }
  SetUpOutput(options.output, outputEnd);
  int errors = ::open(files.errors().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(errors, 2);
  ::close(errors);
  SetLimit(RLIMIT_AS, options.addressSpaceLimit);
  SetLimit(RLIMIT_FSIZE, options.fileSizeLimit);
  if (input.programEnd >= 0) {
    ::dup2(input.programEnd, 0);
  } else {
    ::close(0);
  }
  if (::chdir(folder.c_str()) != 0) ::_exit(126);
  for (const std::string& setting : options.environment) ::putenv(::strdup(setting.c_str()));
  if (asNobody && (::setgid(UnprivilegedUser()) != 0 || ::setuid(UnprivilegedUser()) != 0)) {
    ::_exit(126);
  }
  // Killed with the test, when ctest ends it at its time limit (set after a
  // change of user, which clears it); the test may have gone already.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != test) ::_exit(126);
  Exec({measuredStart, files.peak()}, program, options.arguments, underTest);
}

// Waits until the program has taken every byte of the pipe whose writing
// end is `into`, for at most 20 s: the pause before the next piece then
// counts from the program's reads, so that a program slow to start (under
// qemu, on a busy machine) does not find two pieces as one.
void AwaitPipeTaken(int into) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int held = 0;
  while (::ioctl(into, FIONREAD, &held) == 0 && held > 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Feeding: writes the pieces into a pipe, a socket or at a terminal, one
// after another with a pause before each but the first; into a pipe only
// once the program has taken the pieces before. A pipe ends afterwards; a
// socket and a terminal stay, so that what is left on them can be read.
std::thread FeedInput(const RunOptions& options, Input& input) {
  const bool pipe = options.inputKind == StandardInput::kPipe;
  if (!pipe && options.inputKind != StandardInput::kTerminal &&
      options.inputKind != StandardInput::kSocket) {
    return {};
  }
  int into = input.testEnd;
  if (pipe) input.testEnd = -1;  // the feeder closes it
  return std::thread([&pieces = options.inputPieces, into, pipe] {
    for (std::size_t n = 0; n < pieces.size(); ++n) {
      if (n > 0 && pipe) AwaitPipeTaken(into);
      if (n > 0) std::this_thread::sleep_for(std::chrono::milliseconds(300));
      const std::string& piece = pieces[n];
      if (::write(into, piece.data(), piece.size()) != static_cast<ssize_t>(piece.size())) break;
    }
    if (pipe) ::close(into);
  });
}

// Collecting, part 1: the program's standard output until it has ended and
// what it wrote is read (a process it left behind may still hold the pipe),
// or until the deadline, when its process group is killed and `killed` set.
// Gives the wait status.
int CollectConsole(pid_t child, int outputEnd, unsigned timeoutSeconds, std::string& console,
                   bool& killed) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  ::fcntl(outputEnd, F_SETFL, O_NONBLOCK);
  bool ended = false;
  int status = 0;
  for (;;) {
    char buffer[65536];
    ssize_t n = ::read(outputEnd, buffer, sizeof buffer);
    if (n > 0) {
      console.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) break;  // the pipe's end
    if (ended) break;  // gone, and what it wrote has been read
    struct pollfd ready {
      outputEnd, POLLIN, 0
    };
    ::poll(&ready, 1, 50);
    if (::waitpid(child, &status, WNOHANG) == child) {
      ended = true;
    } else if (std::chrono::steady_clock::now() > deadline) {
      killed = true;
      ::kill(-child, SIGKILL);
      ::kill(child, SIGKILL);
    }
  }
  if (!ended) ::waitpid(child, &status, 0);
  return status;
}

// Reads what `fd` still holds, waiting up to `quietMs` for each next part.
std::string ReadRest(int fd, int quietMs) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  std::string rest;
  for (;;) {
    char buffer[4096];
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      rest.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || errno != EAGAIN) return rest;
    struct pollfd ready {
      fd, POLLIN, 0
    };
    if (::poll(&ready, 1, quietMs) <= 0) return rest;
  }
}

// Collecting, part 2: what the program left of its standard input.
std::string LeftInput(const RunOptions& options, const Input& input) {
  switch (options.inputKind) {
    case StandardInput::kFile: {
      off_t at = ::lseek(input.programEnd, 0, SEEK_CUR);
      return options.input.substr(std::min(static_cast<std::size_t>(at), options.input.size()));
    }
    case StandardInput::kPipe:
      return ReadRest(input.programEnd, 1000);  // up to the end the feeder makes
    case StandardInput::kTerminal:
      return ReadRest(input.programEnd, 200);  // typed bytes reach the terminal a little later
    case StandardInput::kSocket:
      return ReadRest(input.programEnd, 200);
    case StandardInput::kSilentFifo:
    case StandardInput::kClosed:
      break;
  }
  return "";
}

// Judging: the exit status, or 128 + the signal that killed the program.
int StatusOf(int waitStatus) {
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

long PeakKiBOf(const RunFiles& files) {
  long peak = 0;
  if (std::FILE* file = std::fopen(files.peak().c_str(), "r")) {
    if (std::fscanf(file, "%ld", &peak) != 1) peak = 0;
    std::fclose(file);
  }
  return peak;
}

}  // namespace

RunOptions InputOf(std::string input) {
  RunOptions options;
  options.input = std::move(input);
  return options;
}

RunOptions PipedInput(std::vector<std::string> pieces) {
  RunOptions options;
  options.inputKind = StandardInput::kPipe;
  options.inputPieces = std::move(pieces);
  return options;
}

unsigned UnprivilegedUser() { return 65534; }

std::string ProgramUnderTest() { return ProgramPath(); }

std::string CheckUnderTest() { return ProgramPath(true); }

bool ProgramIsWindowsBuild() {
  std::string program = ProgramPath();
  return program.size() > 4 && program.compare(program.size() - 4, 4, ".exe") == 0;
}

bool ProgramIsEmulated() {
  return std::filesystem::path(RunnerPath()).filename().string().starts_with("qemu-");
}

std::string ProgramFolder(const std::string& folder) {
  if (!ProgramIsWindowsBuild()) return folder;
  std::string windows = "Z:" + folder;
  for (char& c : windows) {
    if (c == '/') c = '\\';
  }
  return windows;
}

ProgramRun RunProgramIn(const std::string& folder, const RunOptions& options) {
  RunFiles files(folder);
  Input input;
  PrepareInput(options, files, input);
  int output[2] = {-1, -1};
  const bool terminal = options.output == StandardOutput::kTerminal;
  if (terminal) {
    OpenTerminal(output);
  } else if (::pipe2(output, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe");
  }
  pid_t child = StartProgram(folder, options, files, input, output[1]);
  ::close(output[1]);
  std::thread feeder = FeedInput(options, input);

  ProgramRun run;
  bool killed = false;
  int waitStatus = CollectConsole(child, output[0], options.timeoutSeconds, run.console, killed);
  // What a terminal's other writers (wine's console) still write.
  if (terminal) run.console += ReadRest(output[0], 500);
  ::close(output[0]);
  // A pipe's rest is read before its feeder is waited for: a feeder stuck in
  // a write that the program never took goes on once the rest is read.
  const bool piped = options.inputKind == StandardInput::kPipe;
  if (piped) run.leftInput = LeftInput(options, input);
  if (feeder.joinable()) feeder.join();
  if (!piped) run.leftInput = LeftInput(options, input);

  run.status = StatusOf(waitStatus);
  run.peakKiB = PeakKiBOf(files);
  run.errors = ReadBytes(files.errors());
  if (!run.errors.empty()) std::cerr << run.errors;  // sanitizer reports, say
  if (killed) {
    throw std::runtime_error("the program ran past its deadline of " +
                             std::to_string(options.timeoutSeconds) +
                             " s and was killed; its console: " + run.console);
  }
  return run;
}

FileHolder::FileHolder(const std::string& name, Mode mode) {
  std::string helper = Setting("VANTRIMOLEKS_HOLD_FILE");
  if (helper.empty()) return;
  int input[2];
  int output[2];
  if (::pipe2(input, O_CLOEXEC) != 0) return;
  if (::pipe2(output, O_CLOEXEC) != 0) {
    ClosePair(input);
    return;
  }
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(input[0], 0);
    ::dup2(output[1], 1);
    int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, 2);  // nothing it starts may hold the test's output open
    std::vector<std::string> arguments{name};
    if (mode == kWriter) arguments.push_back("writer");
    Exec({}, helper, arguments);
  }
  ::close(input[0]);
  ::close(output[1]);
  child_ = child;
  input_ = input[1];
  char said[5] = {};
  pollfd ready{output[0], POLLIN, 0};
  held_ = ::poll(&ready, 1, 60000) == 1 && ::read(output[0], said, 4) == 4 &&
          std::string(said) == "held";
  ::close(output[0]);
}

FileHolder::~FileHolder() {
  if (child_ < 0) return;
  ::close(input_);
  // The helper ends once its input ends; one that does not is ended.
  int status = 0;
  for (int waited = 0; ::waitpid(child_, &status, WNOHANG) == 0; ++waited) {
    if (waited == 600) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}
