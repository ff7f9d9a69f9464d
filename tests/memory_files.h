// Files in memory, for tests and fuzz targets: named byte strings that the
// line reader and writer use in place of the disk. Every operation is logged
// in order, a failure can be injected at the Nth read or write, and reads
// can be cut short to cross line ends. As a folder view, it shows the check
// these files and folders as the working folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "textio/files.h"
#include "textio/folder_view.h"

class MemoryFiles final : public FileSystem, public FolderView {
 public:
  // One operation on a file, as the system would have seen it.
  struct Operation {
    std::string what;  // "open", "read", "create", "write", "close"
    std::string name;
    std::size_t bytes = 0;  // bytes read or written
    // Bytes written to all files and bytes read from all files before it.
    std::size_t writtenBefore = 0;
    std::size_t readBefore = 0;
  };

  // Contents; a created file appears at once. A sink appends to its file,
  // so a test may shorten a file being written, as another program might.
  std::map<std::string, std::string> files;
  std::map<std::string, char> endless;  // files that never end: this byte, forever
  std::set<std::string> folders;        // names of directories: no files
  std::set<std::string> removed;        // files another program removed while they were written
  std::set<std::string> held;           // files another program holds: none opens for reading
  std::string workingFolder;            // what a relative name is taken in
  // Full paths with their lengths, for names whose full path counts as long.
  std::map<std::string, std::pair<std::string, std::size_t>> longFullPaths;
  std::vector<Operation> log;
  // What the place of a new output shows.
  std::set<std::string> danglingLinks;  // symbolic links that lead nowhere
  int creationRefusal = 0;              // the number every creation meets by the check's look
  bool readOnlyMount = false;
  std::optional<std::uint64_t> freeBytes;

  std::size_t readSize = static_cast<std::size_t>(-1);  // most bytes one read gives
  std::size_t largestRead = 0;                          // the largest read asked for
  int failRead = 0;   // the read (counting from 1) that fails with failNumber
  int failWrite = 0;  // the write that fails; with shortWrite, after half its bytes
  int failClose = 0;  // the close that fails with failNumber
  int failNumber = 0;
  bool shortWrite = false;

  bool Exists(const std::string& name) override;
  int OpenForReading(const std::string& name, std::unique_ptr<ByteSource>& file) override;
  int CreateNew(const std::string& name, std::unique_ptr<ByteSink>& file) override;
  // As OpenForReading, but a file in `held` opens: the check's open shares
  // it with the program that holds it.
  int OpenSharingWithHolder(const std::string& name, std::unique_ptr<ByteSource>& file);
  // True for a name in `held`, for a file a sink writes, and, as on
  // Windows, where every file is opened without sharing, for one that a
  // source still reads.
  bool IsHeldByAnotherProgram(const std::string& name) override;
  // workingFolder for a name without a leading '/'.
  std::string FolderOf(const std::string& name) override;
  // Its entry in longFullPaths.
  std::string LongFullPathOf(const std::string& name, std::size_t& length) override;

  // A folder for a name in `folders`, a regular file for one in `files` or
  // `endless`, else missing.
  platform::FileKind KindOf(const std::string& name) override;
  // The names of files and folders without a '/', in byte order.
  std::vector<std::string> Names() override;
  int CreationRefusalOf(const std::string& name, bool& readOnly) override;
  std::optional<std::uint64_t> FreeBytesIn(const std::string&) override { return freeBytes; }
  bool IsDanglingLink(const std::string& name) override { return danglingLinks.count(name) != 0; }
  // Its size and last byte.
  platform::ExistingFileLook LookAtExistingFile(const std::string& name) override;

  // The operations on `name`, as "read 100" or "write 256", one string each.
  std::vector<std::string> OperationsOn(const std::string& name) const;

 private:
  class Source;
  class Sink;
  friend class Source;
  friend class Sink;
  void Record(const std::string& what, const std::string& name, std::size_t bytes);

  std::set<std::string> beingWritten_;
  std::map<std::string, int> openForReading_;  // sources not yet released, by name
  std::size_t reads_ = 0, writes_ = 0, closes_ = 0;
  std::size_t bytesRead_ = 0, bytesWritten_ = 0;
};
