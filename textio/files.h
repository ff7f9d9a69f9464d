// The seam under line reading and writing: a source of bytes, a sink of
// bytes, and the file system they come from by name. A run uses the files of
// the working directory (disk_files.h), handed down from its start; tests
// put stand-ins in memory. One virtual call crosses it per block of bytes,
// never per line or cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `size` bytes; `got` is 0 at the end. Returns 0 or an error
  // number of the failure report (platform/error_numbers.h).
  virtual int Read(char* buffer, std::size_t size, std::size_t& got) = 0;
  // Releases the source; returns 0 or an error number.
  virtual int Close() = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all `size` bytes; a failed or short write is number 101.
  virtual int Write(const char* bytes, std::size_t size) = 0;
  // False once the file has no name left: another program removed it while
  // it was written, so that what was written is lost at the close.
  virtual bool HasName() = 0;
  // The file's size now, when that can be told: another program that
  // shortened or extended it, or wrote to it, while it was written leaves
  // it another size than the bytes written.
  virtual std::optional<std::uint64_t> Size() = 0;
  // Releases the sink; returns 0 or an error number.
  virtual int Close() = 0;
};

// Files by name. A file destroyed without Close is released without anything
// more being written.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // True when `name` denotes an existing file; a directory does not count.
  virtual bool Exists(const std::string& name) = 0;
  // Opens the existing file `name` for reading. A directory is refused
  // (number 5), and so is a file this program or another run is writing:
  // a file created here and still open is refused under any of its names,
  // also where the file system has no locks.
  virtual int OpenForReading(const std::string& name, std::unique_ptr<ByteSource>& file) = 0;
  // Creates the new file `name`. Never replaces or follows anything that
  // already has the name: a file, a directory or a symbolic link (number 5).
  virtual int CreateNew(const std::string& name, std::unique_ptr<ByteSink>& file) = 0;
  // True when another program holds the existing file `name` so that
  // opening it for reading fails (platform/held_files.h: what is seen and
  // what is not); false otherwise and when that cannot be told. Takes no
  // lock that outlasts the look, opens nothing that could block, and never
  // fails.
  virtual bool IsHeldByAnotherProgram(const std::string& name) = 0;
  // The folder in which `name` is taken when it is relative (the working
  // folder); empty for a name from a root, or when the folder is unknown.
  virtual std::string FolderOf(const std::string& name) = 0;
  // The full path `name` stands for and its `length` in the system's
  // characters, when it is longer than the system takes without its long
  // form (Windows: 259 characters); empty otherwise.
  virtual std::string LongFullPathOf(const std::string& name, std::size_t& length) = 0;
};

// A file name as a failure report shows it: in double quotes and, when it is
// relative, followed by the folder it was taken in: "a.xls" in "/data"; and
// when its full path is long, by that path and its length:
// "a.xls" in "C:\data", full path "C:\data\a.xls" (312 characters).
std::string LocatedName(FileSystem& files, const std::string& name);
