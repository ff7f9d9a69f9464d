// What the POSIX files and standard streams share: the map from errno to
// the error numbers, and reads and writes of a descriptor that wait out one
// that was handed over non-blocking.
#pragma once

#include <sys/types.h>

#include <cstddef>

#include "platform/folder.h"

// Data files and outputs may pass 4 GiB also on a 32-bit system: the build
// asks for 64-bit file offsets there (_FILE_OFFSET_BITS=64), without which
// opening or looking up such a file would fail.
static_assert(sizeof(off_t) >= 8, "64-bit file offsets");

namespace platform::posix {

// The error number of a failed operation from its errno: the Windows system
// code of the same meaning, through ErrorNumberOfSystemCode, so that a
// failure reads as the Windows build reports it; 20000 + errno where Windows
// has no such code.
int MapErrno(int code);

// As MapErrno, for a file being created: a missing part of the name is a
// missing folder, and a name already taken is refused like a folder of that
// name, as on Windows.
int MapCreateErrno(int code);

// Waits until `fd` is ready for `events` (poll): a stream that was handed
// over non-blocking has nothing yet, which is no failure.
void AwaitReady(int fd, short events);

// Reads up to `size` bytes; `got` is 0 at the end. Returns 0 or MapErrno.
int ReadDescriptor(int fd, char* buffer, std::size_t size, std::size_t& got);

// Writes all `size` bytes; a failed or short write is number 101.
int WriteDescriptor(int fd, const char* buffer, std::size_t size);

// The kind of a file of the mode `mode` (of stat).
FileKind KindOfMode(mode_t mode);

// The kind of what a failed look-up of a name met: kMissing for a name of
// which nothing exists (ENOENT, ENOTDIR), else kUnknown.
FileKind KindOfFailedLookup(int code);

}  // namespace platform::posix
