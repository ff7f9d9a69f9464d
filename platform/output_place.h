// What the place of a new output shows before anything is created there:
// for the check, which tells what a run would meet and creates nothing,
// not even a probe file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Whether a new file `name`, which nothing has yet, could be created in its
// folder (FolderPartOf), as far as the system tells without creating one.
// Returns 0 when nothing is seen against it, else the error number a
// creation fails with: a missing folder or drive, or a file in place of the
// folder, with the number a lookup of the name meets, since a creation
// resolves the name alike; POSIX: a folder that this (effective) user may
// not write or search (faccessat with AT_EACCESS), and a read-only file
// system; Windows: only a volume whose read-only flag is set
// (GetVolumeInformationByHandleW). `readOnlyMount` tells the last apart: the folder
// lies on a file system mounted read-only (POSIX: statvfs ST_RDONLY).
int CreationRefusalOf(const std::string& name, bool& readOnlyMount);

// The bytes this user may still write in `folder`; nothing when the
// system does not say.
std::optional<std::uint64_t> FreeBytesIn(const std::string& folder);

// True when `name` is a symbolic link that leads nowhere: creating a file
// of that name meets the link and fails. Always false on Windows, where
// such a link counts as an existing file.
bool IsDanglingLink(const std::string& name);

// What a single look at an existing regular file `name` shows: its size and
// last byte. It takes no lock, and shares the file with every other
// program. A name that is no regular file at the moment of the look is not
// opened for reading. Whether another program holds it is asked apart
// (held_files.h).
struct ExistingFileLook {
  bool looked = false;  // the file could be opened and told
  std::uint64_t size = 0;
  bool endsInLineEnd = false;  // its last byte is a line feed
};
ExistingFileLook LookAtExistingFile(const std::string& name);

}  // namespace platform
