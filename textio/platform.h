// The platform layer: the only place that talks to the operating system
// (platform_posix.cpp, platform_win32.cpp); every other file is portable.
// Files, the standard streams, the start of the process and code addresses.
// Operations return 0 on success or an error number of the failure report
// (io_error.h), already mapped from the system's own error code, so callers
// never see errno or GetLastError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "textio/files.h"

namespace platform {

// An open file of the operating system, closed when the object goes away.
// Opening never shares a file with a writer: on Windows no other program may
// open it meanwhile; on POSIX systems every file is locked (flock), shared
// for reading and exclusive for writing, so that neither this program nor
// another run can read a file that is being written.
class File final : public ByteSource, public ByteSink {
 public:
  File() = default;
  ~File() override;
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
  int Read(char* buffer, std::size_t size, std::size_t& got) override;
  // Writes all `size` bytes; a failed or short write is number 101.
  int Write(const char* buffer, std::size_t size) override;
  // Closes the file; the object no longer holds a handle afterwards.
  int Close() override;

 private:
  static constexpr std::intptr_t kNoHandle = -1;
  std::intptr_t handle_ = kNoHandle;
};

// True when `name` denotes an existing file; a directory does not count. On
// Windows a name in the device namespace (\\.\NUL, //./nul) counts as an
// existing file, as NUL and CON do.
bool FileExists(const std::string& name);

// For tests: `hook` is called at each step of File::CreateNew, with the
// step ("unnamed", "locked", "named") and the name being created.
void SetCreateStepHook(void (*hook)(const char* step, const std::string& name));

// Sets up the process once at start: a failed write must be reported, not
// kill the program, and a standard stream that is closed must stay closed
// for the program (later files must not take its place).
void PrepareProcess();

// Reads up to `size` bytes of standard input; `got` is 0 at its end.
int ReadStandardInput(char* buffer, std::size_t size, std::size_t& got);

// What a look at the next byte of standard input found.
enum class Peek {
  kByte,     // a byte is there; it is still unread
  kEnd,      // standard input is at its end
  kNothing,  // no byte is there yet, or this stream cannot be looked into
};

// Looks at the next byte of standard input without taking it: a file is
// read and stepped back, a pipe or socket is looked into. With `wait`, waits
// until a byte or the end comes; otherwise only a byte already there counts.
// A terminal cannot be looked into.
int PeekStandardInput(bool wait, char& next, Peek& seen);

// Writes all bytes to standard output at once, unbuffered; failure is 101.
int WriteStandardOutput(const char* buffer, std::size_t size);

// Offset of a code address from the start of the program's image, so that a
// reported address is the same on every run of the same build.
std::uintptr_t CodeOffset(const void* address);

}  // namespace platform
