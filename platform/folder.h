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
// it. On Windows the name is taken as the file functions take it (file.h):
// a disk file, a folder, a device when Windows turns the name into one (NUL,
// CON), and kUnknown for a name that creating refuses (a character Windows
// forbids, bytes that are no text of the ANSI code page).
FileKind KindOf(const std::string& name);

// The names in the working folder, "." and ".." left out; empty when it
// cannot be listed. On POSIX systems each name is its bytes. On Windows each
// is in the bytes that the file functions take back to the same name: in
// the ANSI code page when it holds every character and those bytes do not
// read as UTF-8, else in UTF-8. A name of ASCII is the same in both, so it
// compares with the program's own names ("Vantrimoleks.ini") byte for byte,
// and the report shows each name in the encoding the console writer reads
// it in (standard_streams.h).
std::vector<std::string> WorkingFolderNames();

}  // namespace platform
