// Test helper: runs a program and writes its peak resident memory (KiB) to
// a file. The end-to-end suite starts programs through it because a child
// forked straight from the test process counts the test's own memory at the
// fork in its peak; this helper is small when it forks.
//
//   measured_start RESULT PROGRAM [ARGUMENT...]
//
// Ends with the program's exit status, or 128 + the signal that ended it.
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) return 125;
  const pid_t self = ::getpid();
  pid_t child = ::fork();
  if (child == 0) {
    // The program ends with this helper, which ends with its test.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != self) ::_exit(127);
    ::execvp(argv[2], argv + 2);
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return 125;
  if (std::FILE* result = std::fopen(argv[1], "w")) {
    std::fprintf(result, "%ld\n", usage.ru_maxrss);
    std::fclose(result);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
