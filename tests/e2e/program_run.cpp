#include "tests/e2e/program_run.h"

#include <fcntl.h>
#include <sys/personality.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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
  int input[2];
  int output[2];
  if (::pipe(input) != 0 || ::pipe(output) != 0) return;
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(input[0], 0);
    ::dup2(output[1], 1);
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

FileHolder::~FileHolder() {
  if (child_ < 0) return;
  ::close(input_);
  int status = 0;
  ::waitpid(child_, &status, 0);
}

ProgramRun RunProgramIn(const std::string& folder, const RunOptions& options) {
  std::string program = ProgramPath();
  std::string runner = Setting("VANTRIMOLEKS_RUNNER");
  std::string inputName = folder + "/../" + std::filesystem::path(folder).filename().string() + ".stdin";
  WriteBytes(inputName, options.input);

  int output[2];
  if (::pipe(output) != 0) throw std::runtime_error("pipe");
  pid_t child = ::fork();
  if (child == 0) {
    ::close(output[0]);
    ::dup2(output[1], 1);
    ::close(output[1]);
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
    ::alarm(options.timeoutSeconds);  // survives exec: a hung program is ended
    Exec(runner, program, nullptr);
  }
  ::close(output[1]);
  ProgramRun run;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(output[0], buffer, sizeof buffer);
    if (n <= 0) break;
    run.console.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(output[0]);
  int status = 0;
  struct rusage usage {};
  ::wait4(child, &status, 0, &usage);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.peakKiB = usage.ru_maxrss;
  std::filesystem::remove(inputName);
  return run;
}
