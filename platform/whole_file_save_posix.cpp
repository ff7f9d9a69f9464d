// POSIX side: a new file written and synced, then renamed over the old one
// (or linked to a missing name, which never replaces one that appeared).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/error_numbers.h"
#include "platform/io_posix.h"
#include "platform/whole_file_save.h"

namespace platform {
namespace {

// The new file: "<name>.saving", or with a number where that is taken.
int CreateBeside(const std::string& name, mode_t mode, std::string& created) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    created = name + ".saving" + (attempt == 0 ? "" : std::to_string(attempt));
    int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

SaveOutcome Failed(int number, const char* step, const std::string& created) {
  SaveOutcome outcome{number, step, ""};
  if (!created.empty() && ::unlink(created.c_str()) != 0) outcome.newFileLeft = created;
  return outcome;
}

}  // namespace

SaveOutcome SaveWholeFile(const std::string& name, std::string_view bytes) {
  struct stat old {};
  bool exists = ::stat(name.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return {posix::MapErrno(errno), "replacing", ""};
  // A file that nobody may write is the user's sign to leave it, for root too.
  if (exists && (!S_ISREG(old.st_mode) || (old.st_mode & 0222) == 0)) {
    return {kAccessDenied, "replacing", ""};
  }
  std::string created;
  int fd = CreateBeside(name, exists ? (old.st_mode & 07777) : 0666, created);
  if (fd < 0) return {posix::MapCreateErrno(errno), "creating", ""};
  if (exists) ::fchmod(fd, old.st_mode & 07777);
  int written = posix::WriteDescriptor(fd, bytes.data(), bytes.size());
  if (written == 0 && ::fsync(fd) != 0) written = kDiskFull;
  if (::close(fd) != 0 && written == 0) written = kDiskFull;
  if (written != 0) return Failed(written, "writing", created);
  if (exists ? ::rename(created.c_str(), name.c_str()) != 0
             : ::link(created.c_str(), name.c_str()) != 0) {
    return Failed(posix::MapCreateErrno(errno), "replacing", created);
  }
  if (!exists) ::unlink(created.c_str());
  return {};
}

}  // namespace platform
