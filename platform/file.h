// Files of the operating system. Opening never shares a file with a writer:
// on Windows no other program may open it meanwhile; on POSIX systems every
// file is locked (flock), shared for reading and exclusive for writing, so
// that neither this program nor another run can read a file that is being
// written. Operations return 0 or an error number (error_numbers.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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
  // Creates a new file for writing. Never replaces or follows anything that
  // already has this name: an existing file, directory or symbolic link gives
  // number 5. The name appears only once the file is locked, where the file
  // system allows (Linux: O_TMPFILE, then a link to the name); elsewhere it
  // is locked at once after creation. On Windows the file must be a disk
  // file: a name that opens a device is refused (number 5), and a name with
  // a character Windows forbids in names, or a ':' past a drive letter, gives
  // 123 before anything is opened.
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

 private:
  static constexpr std::intptr_t kNoHandle = -1;
  std::intptr_t handle_ = kNoHandle;
};

// True when `name` denotes an existing file; a directory does not count. On
// Windows a name in the device namespace (\\.\NUL, //./nul) counts as an
// existing file, as NUL and CON do.
bool FileExists(const std::string& name);

// False when the last part of `name` is not an entry of its folder as it is
// spelled, byte for byte, although it may open: the file system found it
// under another spelling (a case-insensitive lookup). True when it is
// listed, and when that cannot be told (a folder that cannot be listed;
// Windows, where a file open without sharing cannot be opened again).
bool IsListedAsSpelled(const std::string& name);

// True when `name` is taken relative to the working folder: it names no root
// (POSIX: no leading '/'; Windows: no leading slash or backslash, no drive).
bool IsRelativeName(const std::string& name);

// The working folder, as the system names it; empty when it has none.
std::string WorkingFolder();

}  // namespace platform
