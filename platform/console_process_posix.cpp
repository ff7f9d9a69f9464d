// POSIX side: /bin/sh runs the script in the folder; there is no console
// window to open, so it shares the form's terminal, if any.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/console_process.h"
#include "platform/io_posix.h"

namespace platform {
namespace {

class PosixProcess final : public ConsoleProcess {
 public:
  explicit PosixProcess(pid_t pid) : pid_(pid) {}
  ~PosixProcess() override {
    if (!ended_) ::waitpid(pid_, nullptr, 0);
  }
  bool HasEnded() override {
    if (!ended_) ended_ = ::waitpid(pid_, nullptr, WNOHANG) == pid_;
    return ended_;
  }

 private:
  pid_t pid_;
  bool ended_ = false;
};

}  // namespace

std::unique_ptr<ConsoleProcess> StartInConsole(const std::string& folder, const std::string& script,
                                               int& number) {
  number = 0;
  if (::access(folder.c_str(), X_OK) != 0 || ::access((folder + "/" + script).c_str(), R_OK) != 0) {
    number = posix::MapErrno(errno);
    return nullptr;
  }
  pid_t pid = ::fork();
  if (pid < 0) {
    number = posix::MapErrno(errno);
    return nullptr;
  }
  if (pid == 0) {
    if (::chdir(folder.c_str()) == 0) {
      ::execl("/bin/sh", "sh", script.c_str(), static_cast<char*>(nullptr));
    }
    ::_exit(127);
  }
  return std::make_unique<PosixProcess>(pid);
}

}  // namespace platform
