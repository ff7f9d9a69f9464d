// What a name of the working folder is, and which names it holds: for the
// check, which looks before it reads and never opens what could block.
#pragma once

#include <string>
#include <vector>

namespace platform {

enum class FileKind {
  kMissing,    // nothing has the name
  kRegular,    // a file that can be read to its end
  kDirectory,  // a folder
  kFifo,       // a named pipe
  kDevice,     // a character or block device
  kSocket,
  kUnknown,  // something else, or the system would not say
};

// What `name` denotes, following symbolic links as opening does. Never opens
// it. On Windows, where data files are disk files or folders, it tells those
// two from a missing name only.
FileKind KindOf(const std::string& name);

// The names in the working folder, "." and ".." left out; empty when it
// cannot be listed.
std::vector<std::string> WorkingFolderNames();

// True when this process has a console window of its own: it is the only
// process attached to its console (as when a program is started by a
// double click) and its standard input is that console. Always false on
// POSIX systems, where a terminal outlives its programs.
bool IsAloneOnItsConsole();

}  // namespace platform
