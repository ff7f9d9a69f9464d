// Files of the operating system. Opening never shares a file with a writer:
// on Windows no other program may open it meanwhile; on POSIX systems every
// file is locked (flock), shared for reading and exclusive for writing, so
// that neither this program nor another run can read a file that is being
// written. Operations return 0 or an error number (error_numbers.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/folder.h"

namespace platform {

// An open file, closed when the object goes away.
class File {
 public:
  File() = default;
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool IsOpen() const { return handle_ != kNoHandle; }

  // Opens an existing file for reading. A directory, and a file that is
  // being written, are refused (number 5).
  int OpenForReading(const std::string& name);
  // Opens an existing file for reading only to look at it: without a lock,
  // sharing it with every other program (Windows: for reading, writing and
  // deletion), changing nothing. `kind` is what the name denotes at the
  // moment of opening, never from an earlier look, and only a regular file
  // is opened for reading: a FIFO or a device is never opened at all (POSIX:
  // an O_PATH descriptor is looked at, and the very file it holds is opened
  // through /proc/self/fd; Windows: a name in the device namespace is
  // refused before CreateFile, and what opened is checked by GetFileType).
  // `size` is the file's size at the opening. Anything but a regular file
  // gives number 5 (with its kind); a missing name number 2 (kMissing); any
  // other failure its number, with kRegular when the open of a regular file
  // failed and kUnknown when the name could not be looked up. Where POSIX
  // has no O_PATH or no /proc, the name is looked at just before the open,
  // which is non-blocking and opens only what was a regular file, and what
  // opened is checked at once after it: a FIFO swapped in between those two
  // moments is closed again at once, unread.
  int OpenToInspect(const std::string& name, FileKind& kind, std::uint64_t& size);
  // Creates a new file for writing, each write at its end (POSIX:
  // O_APPEND), so that after another program shortened it the file ends
  // shorter than the bytes written, with no hole. Never replaces or follows
  // anything that already has this name: an existing file, directory or
  // symbolic link gives number 5. The name appears only once the file is
  // locked, where the file system allows (Linux: O_TMPFILE, then a link to
  // the name); elsewhere it is locked at once after creation. On Windows the
  // file must be a disk file: a name whose full path lies in the device
  // namespace, or that opens anything but a disk file, is refused (number
  // 5), and a name with a character Windows forbids in names, or a ':' past
  // a drive letter, gives 123 before anything is opened; so does a name
  // whose bytes are no text of the ANSI code page.
  int CreateNew(const std::string& name);
  // Reads up to `size` bytes; `got` is 0 at the end of the file. A stream
  // that has nothing yet is waited for.
  int Read(char* buffer, std::size_t size, std::size_t& got);
  // Writes all `size` bytes; a failed or short write is number 101.
  int Write(const char* buffer, std::size_t size);
  // Closes the file; the object no longer holds a handle afterwards.
  int Close();

  // True when both are open and are one file, under whatever names they were
  // opened: the same device and file number (POSIX), the same volume and
  // file index (Windows). False when that cannot be told.
  bool IsSameFileAs(const File& other) const;
  // False once the open file has no name left: another program removed it
  // while it was open. On Windows a file open without sharing cannot be
  // removed, so it always has its name. True when that cannot be told.
  bool HasName() const;
  // The size of the open file, when it can be told: another program may
  // have shortened or extended it while it was written. On Windows a file
  // open without sharing cannot be changed by another program, so it is not
  // asked: nothing.
  std::optional<std::uint64_t> Size() const;

 private:
  static constexpr std::intptr_t kNoHandle = -1;
  std::intptr_t handle_ = kNoHandle;
};

// True when `name` denotes an existing file; a directory does not count. On
// Windows a name that Windows turns into the device namespace (NUL, CON,
// \\.\NUL, //./nul, and before Windows 11 aux.txt) counts as an existing
// file: the full path it stands for decides, by that version's own rules.
bool FileExists(const std::string& name);

// False when the last part of `name` is not an entry of its folder as it is
// spelled, byte for byte, although it may open: the file system found it
// under another spelling (a case-insensitive lookup). True when it is
// listed, and when that cannot be told (a folder that cannot be listed;
// Windows, where a file open without sharing cannot be opened again).
bool IsListedAsSpelled(const std::string& name);

// The folder in which `name` is taken when it is no full name, as a report
// names it: the working folder for a relative name; on Windows also drive
// C's current folder for "C:out.txt" and the current drive's root for
// "\out.txt". Empty for a full name, or when the folder is unknown. On
// Windows it comes in the encoding the name was taken in.
std::string FolderOfName(const std::string& name);

// The full path that `name` stands for, and its `length` in the system's
// characters, when it is longer than the system takes without its long form
// (Windows: 259 UTF-16 characters); empty, with a length of 0, otherwise and
// on POSIX systems.
std::string LongFullPathOf(const std::string& name, std::size_t& length);

}  // namespace platform
