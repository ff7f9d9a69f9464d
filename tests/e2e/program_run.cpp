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
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <vector>

#include "tests/test_support.h"

namespace {

std::string Setting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string ProgramPath() {
  std::string program = Setting("VANTRIMOLEKS_PROGRAM");
  if (program.empty()) program = Setting("VANTRIMOLEKS_DEFAULT_PROGRAM");
  if (program.empty()) throw std::runtime_error("VANTRIMOLEKS_PROGRAM is not set");
  return std::filesystem::absolute(program).string();
}

// Limits a resource of this process and its programs; a negative value
// leaves it as it is.
void SetLimit(int resource, long value) {
  if (value < 0) return;
  struct rlimit limit;
  limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(value);
  ::setrlimit(resource, &limit);
}

// Runs `program` with `argument` in this (child) process, through the runner
// when one is set. A runner gets a fixed address layout: wine maps some of
// its memory at fixed addresses, and a random layout sometimes has something
// there already, so that wine fails to start.
[[noreturn]] void Exec(std::string& runner, std::string& program, std::string* argument) {
  std::vector<char*> argv;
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
      Exec(runner, helper, &argument);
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
  std::string runner = Setting("VANTRIMOLEKS_RUNNER");
  std::string stem = folder + "/../" + std::filesystem::path(folder).filename().string();
  std::string inputName = stem + ".stdin";
  std::string errorName = stem + ".stderr";
  WriteBytes(inputName, options.input);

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
    ::close(0);
    if (!options.closedInput) ::open(inputName.c_str(), O_RDONLY);  // takes descriptor 0
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    if (options.unprivileged && ::geteuid() == 0) {
      if (::setgid(UnprivilegedUser()) != 0 || ::setuid(UnprivilegedUser()) != 0) ::_exit(126);
    }
    Exec(runner, program, nullptr);
  }
  ::setpgid(child, child);  // also here, so that a kill at once reaches it
  ::close(output[1]);
  ::fcntl(output[0], F_SETFL, O_NONBLOCK);

  ProgramRun run;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
  bool ended = false;  // the program has been waited for
  int status = 0;
  struct rusage usage {};
  for (;;) {
    char buffer[65536];
    ssize_t n = ::read(output[0], buffer, sizeof buffer);
    if (n > 0) {
      run.console.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) break;  // the pipe's end
    if (ended) break;  // gone, and what it wrote has been read
    struct pollfd ready {output[0], POLLIN, 0};
    ::poll(&ready, 1, 50);
    if (::wait4(child, &status, WNOHANG, &usage) == child) {
      ended = true;
    } else if (std::chrono::steady_clock::now() > deadline) {
      ::kill(-child, SIGKILL);
      ::kill(child, SIGKILL);
    }
  }
  ::close(output[0]);
  if (!ended) ::wait4(child, &status, 0, &usage);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.peakKiB = usage.ru_maxrss;
  run.errors = ReadBytes(errorName);
  std::filesystem::remove(inputName);
  std::filesystem::remove(errorName);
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
