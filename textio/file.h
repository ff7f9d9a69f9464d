// The platform layer: the only place that talks to the operating system.
// Every other file is portable. Operations return 0 on success or an error
// number of the failure report (io_error.h), already mapped from the
// system's own error code, so callers never see errno or GetLastError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// An open file of the operating system, closed when the object goes away.
// Opening never shares: while it is open no other program may open the file
// (where the system can enforce that).
class File {
 public:
  File() = default;
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool IsOpen() const { return handle_ != kNoHandle; }

  // Opens an existing file for reading. A directory is refused (number 5).
  int OpenForReading(const std::string& name);
  // Creates a new file for writing. Never replaces or follows anything that
  // already has this name: an existing file, directory or symbolic link gives
  // number 5.
  int CreateNew(const std::string& name);
  // Reads up to `size` bytes; `got` is 0 at the end of the file.
  int Read(char* buffer, std::size_t size, std::size_t& got);
  // Writes all `size` bytes; a failed or short write is number 101.
  int Write(const char* buffer, std::size_t size);
  // Closes the file; the object no longer holds a handle afterwards.
  int Close();

 private:
  static constexpr std::intptr_t kNoHandle = -1;
  std::intptr_t handle_ = kNoHandle;
};

// True when `name` denotes an existing file; a directory does not count.
bool FileExists(const std::string& name);

// Sets up the process once at start: a failed write must be reported, not
// kill the program, and a standard stream that is closed must stay closed
// for the program (later files must not take its place).
void PrepareProcess();

// Reads up to `size` bytes of standard input; `got` is 0 at its end.
int ReadStandardInput(char* buffer, std::size_t size, std::size_t& got);
// Writes all bytes to standard output at once, unbuffered; failure is 101.
int WriteStandardOutput(const char* buffer, std::size_t size);

// Offset of a code address from the start of the program's image, so that a
// reported address is the same on every run of the same build.
std::uintptr_t CodeOffset(const void* address);

}  // namespace platform
