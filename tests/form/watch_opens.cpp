// Test helper for the window test on Linux, where wine opens a Windows
// program's files as this system's files: `watch_opens FOLDER LOG` writes
// the name of every file in FOLDER that anyone opens, one line per open in
// the order of the opens, to LOG, which it creates once it watches, and
// runs until it is ended. The log shows an open however briefly the file
// stays open.
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: watch_opens FOLDER LOG\n");
    return 2;
  }
  int watch = ::inotify_init1(IN_CLOEXEC);
  if (watch < 0 || ::inotify_add_watch(watch, argv[1], IN_OPEN) < 0) {
    std::perror("watch_opens");
    return 1;
  }
  std::FILE* log = std::fopen(argv[2], "w");
  if (log == nullptr) {
    std::perror("watch_opens");
    return 1;
  }
  alignas(inotify_event) char events[64 * 1024];
  for (;;) {
    ssize_t got = ::read(watch, events, sizeof events);
    if (got <= 0) return 1;
    for (ssize_t at = 0; at < got;) {
      inotify_event event;
      std::memcpy(&event, events + at, sizeof event);
      const char* name = events + at + sizeof event;
      // The folder's own opens (a listing) have no name.
      if (event.len > 0 && name[0] != '\0') std::fprintf(log, "%s\n", name);
      at += static_cast<ssize_t>(sizeof event + event.len);
    }
    std::fflush(log);
  }
}
