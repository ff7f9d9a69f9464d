// Whether another program holds a file so that this program's own open of
// it fails: for the check, which tells it before a run meets it, and for
// the stop over an output name that is taken. A look takes no lock that
// outlasts it, never opens a FIFO or a device, and never fails: where it
// cannot look, it sees nothing.
#pragma once

#include <string>

namespace platform {

// True when another program holds the existing file `name` so that
// File::OpenForReading fails (number 5). Linux: an exclusive flock on the
// file's device and inode, as /proc/locks lists it (a run holds its output
// so); nothing is locked or opened but /proc/locks. POSIX (fcntl) and
// open-file-description locks, which office suites take, hinder no such
// open and are not seen; nor is a lock that /proc/locks does not show (one
// of a process in another PID namespace, or on a file system whose device
// there is not the one stat gives, as on btrfs subvolumes). Other POSIX
// systems: never. Windows: an open for reading that shares reading alone,
// closed at once, fails for sharing (ERROR_SHARING_VIOLATION): another
// handle may write (a spreadsheet that has the file open) or does not share
// reading (a run, which shares nothing). A handle that only reads and
// shares reading, which makes a run's open fail too, is not seen.
bool IsHeldAgainstReading(const std::string& name);

}  // namespace platform
