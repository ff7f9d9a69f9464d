// For tests only: hooks into the files of the operating system (file.h), so
// that a test can look at each step of a creation, hold a file open to
// inspect, and take the ways of a
// file system it may not have: one without unnamed files, one without
// locks, one that refuses every creation. A run never sets them.
#pragma once

#include <string>

namespace platform {

struct FileHooks {
  // Called at each step of File::CreateNew ("unnamed", "locked", "named")
  // with the name being created.
  void (*step)(const char* step, const std::string& name) = nullptr;
  // POSIX: create the name at once and lock it then, as where the file
  // system has no unnamed files (O_TMPFILE).
  bool withoutUnnamedFiles = false;
  // POSIX: every lock fails as on a file system without locks (flock not
  // supported), so files go unlocked.
  bool withoutLocks = false;
  // POSIX: the errno with which the open of every creation fails; 0: none.
  int createErrno = 0;
  // Called once File::OpenToInspect has opened a file, with its name, before
  // it returns: the file is held open while it runs.
  void (*inspected)(const std::string& name) = nullptr;
  // POSIX: open to inspect as where the system has no O_PATH or no /proc:
  // look at the name, then open it.
  bool withoutPathDescriptors = false;
};

// Sets the hooks of every later operation; FileHooks{} takes them away.
void SetFileHooks(const FileHooks& hooks);

// The hooks set, for the files of the system.
const FileHooks& CurrentFileHooks();

// Calls the step hook, if any.
void CreateStep(const char* step, const std::string& name);

// Calls the inspected hook, if any.
void InspectedStep(const std::string& name);

}  // namespace platform
