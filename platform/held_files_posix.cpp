// POSIX side of whether another program holds a file against reading: on
// Linux by the flock locks that /proc/locks lists, so that nothing is
// locked to tell.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/sysmacros.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/held_files.h"
#include "platform/io_posix.h"

namespace platform {
namespace {

#if defined(__linux__)

// A file as /proc/locks names it: the major and minor number of its device
// (hexadecimal) and its inode (decimal), "fe:00:10953001".
struct LockedFile {
  unsigned long long major = 0;
  unsigned long long minor = 0;
  std::uint64_t inode = 0;
};

// The next word of `line` after `at`, or empty at its end.
std::string_view NextWord(std::string_view line, std::size_t& at) {
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  std::size_t start = at;
  while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
  return line.substr(start, at - start);
}

// A number of `text` in `base`, all of it; false when it is none.
bool WholeNumber(std::string_view text, int base, unsigned long long& value) {
  if (text.empty() || text.size() > 20) return false;
  std::string digits(text);
  char* end = nullptr;
  value = std::strtoull(digits.c_str(), &end, base);
  return end == digits.c_str() + digits.size();
}

// True for a line of /proc/locks that holds an exclusive flock on `file`:
// "1: FLOCK  ADVISORY  WRITE 29962 fe:00:10953001 0 EOF". A waiter for a
// lock ("1: -> FLOCK ...") holds none; POSIX ("POSIX"), open-file-
// description ("OFDLCK") and shared flock ("READ") locks let a shared
// flock be taken.
bool HoldsExclusiveFlock(std::string_view line, const LockedFile& file) {
  std::size_t at = 0;
  NextWord(line, at);  // "1:"
  if (NextWord(line, at) != "FLOCK") return false;
  NextWord(line, at);  // "ADVISORY"
  if (NextWord(line, at) != "WRITE") return false;
  NextWord(line, at);  // the process
  std::string_view where = NextWord(line, at);
  std::size_t first = where.find(':');
  std::size_t second = first == std::string_view::npos ? first : where.find(':', first + 1);
  if (second == std::string_view::npos) return false;
  unsigned long long major = 0;
  unsigned long long minor = 0;
  unsigned long long inode = 0;
  return WholeNumber(where.substr(0, first), 16, major) &&
         WholeNumber(where.substr(first + 1, second - first - 1), 16, minor) &&
         WholeNumber(where.substr(second + 1), 10, inode) && major == file.major &&
         minor == file.minor && inode == file.inode;
}

// Closes a descriptor when it goes away.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

#endif

}  // namespace

bool IsHeldAgainstReading(const std::string& name) {
#if !defined(__linux__)
  (void)name;
  return false;  // no list of locks to read, and a probe would take one
#else
  struct stat info;
  if (name.find('\0') != std::string::npos || ::stat(name.c_str(), &info) != 0) return false;
  const LockedFile file{major(info.st_dev), minor(info.st_dev),
                        static_cast<std::uint64_t>(info.st_ino)};
  Descriptor locks;
  locks.fd = ::open("/proc/locks", O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (locks.fd < 0) return false;
  // Line by line in a bounded room: a line longer than any lock's is dropped.
  constexpr std::size_t kLongestLine = 512;
  std::string line;
  bool dropping = false;
  char block[4096];
  for (;;) {
    std::size_t got = 0;
    if (posix::ReadDescriptor(locks.fd, block, sizeof block, got) != 0 || got == 0) break;
    for (std::size_t at = 0; at < got; ++at) {
      char c = block[at];
      if (c != '\n') {
        if (line.size() < kLongestLine) {
          line += c;
        } else {
          dropping = true;
        }
        continue;
      }
      if (!dropping && HoldsExclusiveFlock(line, file)) return true;
      line.clear();
      dropping = false;
    }
  }
  return !dropping && HoldsExclusiveFlock(line, file);
#endif
}

}  // namespace platform
