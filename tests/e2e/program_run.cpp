#include "tests/e2e/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/personality.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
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
  return path.empty() ? built : (kStartFolder / path).lexically_normal().string();
}

std::string ProgramPath() {
  return SettingPath("VANTRIMOLEKS_PROGRAM", VANTRIMOLEKS_BUILT_PROGRAM);
}

// The helper that starts a program and tells its peak memory.
std::string MeasuredStartPath() { return VANTRIMOLEKS_MEASURED_START; }

// A copy of `file` in `folder`, which every user may run.
std::string RunnableCopy(const std::string& file, const std::string& folder) {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  std::string copy = folder + "/" + fs::path(file).filename().string();
  fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
  fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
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

// Runs `program` with `argument` in this (child) process, after `prefix`
// (a helper that starts it) and through the runner when one is set. A runner
// gets a fixed address layout: wine maps some of its memory at fixed
// addresses, and a random layout sometimes has something there already, so
// that wine fails to start.
[[noreturn]] void Exec(std::vector<std::string> prefix, std::string& runner, std::string& program,
                       std::string* argument) {
  std::vector<char*> argv;
  for (std::string& word : prefix) argv.push_back(word.data());
  if (!runner.empty()) {
    argv.push_back(runner.data());
    ::personality(ADDR_NO_RANDOMIZE);
  }
  argv.push_back(program.data());
  if (argument != nullptr) argv.push_back(argument->data());
  argv.push_back(nullptr);
  ::execvp(argv[0], argv.data());
  ::_exit(127);
}

}  // namespace

RunOptions InputOf(std::string input) {
  RunOptions options;
  options.input = std::move(input);
  return options;
}

unsigned UnprivilegedUser() { return 65534; }

bool ProgramIsWindowsBuild() {
  std::string program = ProgramPath();
  return program.size() > 4 && program.compare(program.size() - 4, 4, ".exe") == 0;
}

FileHolder::FileHolder(const std::string& name) {
  std::string helper = Setting("VANTRIMOLEKS_HOLD_FILE");
  std::string runner = Setting("VANTRIMOLEKS_RUNNER");
  std::string argument = name;
  if (helper.empty()) return;
  // A start that wine itself fails is tried again, like a program run.
  for (int attempt = 0; attempt < 3 && !held_; ++attempt) {
    if (child_ >= 0) {
      ::close(input_);
      ::waitpid(child_, nullptr, 0);
      child_ = -1;
    }
    int input[2];
    int output[2];
    if (::pipe(input) != 0 || ::pipe(output) != 0) return;
    pid_t child = ::fork();
    if (child == 0) {
      ::dup2(input[0], 0);
      ::dup2(output[1], 1);
      int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, 2);  // nothing it starts may hold the test's output open
      ::close(input[0]);
      ::close(input[1]);
      ::close(output[0]);
      ::close(output[1]);
      Exec({}, runner, helper, &argument);
    }
    ::close(input[0]);
    ::close(output[1]);
    child_ = child;
    input_ = input[1];
    char said[5] = {};
    held_ = ::read(output[0], said, 4) == 4 && std::string(said) == "held";
    ::close(output[0]);
  }
}

FileHolder::~FileHolder() {
  if (child_ < 0) return;
  ::close(input_);
  int status = 0;
  ::waitpid(child_, &status, 0);
}

namespace {

// One start of the program. Standard error goes to a file beside the folder,
// so that no process the program starts (wine's server, say) can hold the
// test runner's output open. The program's output is read until its end, or
// until the program has ended and a process it left behind still holds the
// pipe; at the deadline the program and its process group are killed.
ProgramRun RunOnce(const std::string& folder, const RunOptions& options) {
  std::string program = ProgramPath();
  std::string measuredStart = MeasuredStartPath();
  std::string runner = Setting("VANTRIMOLEKS_RUNNER");
  std::string stem = folder + "/../" + std::filesystem::path(folder).filename().string();
  std::string inputName = stem + ".stdin";
  std::string errorName = stem + ".stderr";
  std::string peakName = stem + ".peak";
  const bool asNobody = options.unprivileged && ::geteuid() == 0;
  if (asNobody) {
    // The build may lie in a folder that user "nobody" cannot enter.
    program = RunnableCopy(program, stem + ".bin");
    measuredStart = RunnableCopy(measuredStart, stem + ".bin");
  }

  // Standard input: a file, whose offset afterwards tells what was left, or
  // a pipe fed piece by piece, whose rest is read afterwards.
  const bool piped = !options.inputPieces.empty();
  int input[2] = {-1, -1};
  if (piped) {
    if (::pipe(input) != 0) throw std::runtime_error("pipe");
  } else {
    WriteBytes(inputName, options.input);
    input[0] = ::open(inputName.c_str(), O_RDONLY);
  }
  if (options.nonBlockingInput) ::fcntl(input[0], F_SETFL, ::fcntl(input[0], F_GETFL) | O_NONBLOCK);

  int output[2];
  if (::pipe(output) != 0) throw std::runtime_error("pipe");
  pid_t child = ::fork();
  if (child == 0) {
    ::setpgid(0, 0);
    ::close(output[0]);
    ::dup2(output[1], 1);
    ::close(output[1]);
    int errors = ::open(errorName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(errors, 2);
    ::close(errors);
    if (options.closedOutput) ::close(1);
    int broken[2];
    if (options.brokenOutput && ::pipe(broken) == 0) {
      ::close(broken[0]);
      ::dup2(broken[1], 1);
      ::close(broken[1]);
    }
    if (options.fullOutput) {
      int full = ::open("/dev/full", O_WRONLY);
      ::dup2(full, 1);
      ::close(full);
    }
    SetLimit(RLIMIT_AS, options.addressSpaceLimit);
    SetLimit(RLIMIT_FSIZE, options.fileSizeLimit);
    ::dup2(input[0], 0);
    ::close(input[0]);
    if (input[1] >= 0) ::close(input[1]);
    if (options.closedInput) ::close(0);
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    if (asNobody) {
      if (::setgid(UnprivilegedUser()) != 0 || ::setuid(UnprivilegedUser()) != 0) ::_exit(126);
    }
    Exec({measuredStart, peakName}, runner, program, nullptr);
  }
  ::setpgid(child, child);  // also here, so that a kill at once reaches it
  ::close(output[1]);
  ::fcntl(output[0], F_SETFL, O_NONBLOCK);
  std::thread feeder;
  if (piped) {
    feeder = std::thread([&options, writeEnd = input[1]] {
      for (std::size_t n = 0; n < options.inputPieces.size(); ++n) {
        if (n > 0) std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const std::string& piece = options.inputPieces[n];
        if (::write(writeEnd, piece.data(), piece.size()) != static_cast<ssize_t>(piece.size()))
          break;
      }
      ::close(writeEnd);
    });
  }

  ProgramRun run;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
  bool ended = false;  // the program has been waited for
  int status = 0;
  for (;;) {
    char buffer[65536];
    ssize_t n = ::read(output[0], buffer, sizeof buffer);
    if (n > 0) {
      run.console.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) break;  // the pipe's end
    if (ended) break;  // gone, and what it wrote has been read
    struct pollfd ready {
      output[0], POLLIN, 0
    };
    ::poll(&ready, 1, 50);
    if (::waitpid(child, &status, WNOHANG) == child) {
      ended = true;
    } else if (std::chrono::steady_clock::now() > deadline) {
      ::kill(-child, SIGKILL);
      ::kill(child, SIGKILL);
    }
  }
  ::close(output[0]);
  if (!ended) ::waitpid(child, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (std::FILE* peak = std::fopen(peakName.c_str(), "r")) {
    if (std::fscanf(peak, "%ld", &run.peakKiB) != 1) run.peakKiB = 0;
    std::fclose(peak);
  }
  run.errors = ReadBytes(errorName);
  if (piped) {
    for (;;) {
      char buffer[4096];
      ssize_t n = ::read(input[0], buffer, sizeof buffer);
      if (n > 0) {
        run.leftInput.append(buffer, static_cast<std::size_t>(n));
      } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
        struct pollfd ready {
          input[0], POLLIN, 0
        };
        ::poll(&ready, 1, 1000);
      } else {
        break;
      }
    }
    feeder.join();
  } else {
    off_t at = ::lseek(input[0], 0, SEEK_CUR);
    run.leftInput =
        options.input.substr(std::min(static_cast<std::size_t>(at), options.input.size()));
    std::filesystem::remove(inputName);
  }
  ::close(input[0]);
  std::filesystem::remove(errorName);
  std::filesystem::remove(peakName);
  if (asNobody) std::filesystem::remove_all(stem + ".bin");
  return run;
}

// True when wine itself failed before the program could start: status 1
// (which the program never gives), nothing on the console, and wine's own
// complaint on standard error ("wine client error", a failed mapping).
bool WineFailedToStart(const ProgramRun& run) {
  return !Setting("VANTRIMOLEKS_RUNNER").empty() && run.status == 1 && run.console.empty() &&
         run.errors.find("wine") != std::string::npos;
}

}  // namespace

ProgramRun RunProgramIn(const std::string& folder, const RunOptions& options) {
  for (int attempt = 1;; ++attempt) {
    ProgramRun run = RunOnce(folder, options);
    if (!run.errors.empty()) std::cerr << run.errors;  // sanitizer reports, say
    if (attempt == 3 || !WineFailedToStart(run)) return run;
    std::cerr << "wine failed to start the program; starting it again\n";
  }
}
