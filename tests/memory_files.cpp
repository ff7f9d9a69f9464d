/*
 * Plays a file system out of the public maps and sets that a test fills. Opening or creating a
 * file hands out a Source or a Sink, which keeps a reference to the MemoryFiles and works on its
 * strings directly, so the MemoryFiles must outlive both. Their calls advance shared counters,
 * which decide when an injected failure strikes, and successful operations go through Record into
 * one log. What is open is tracked by name, and that decides whether a file can be opened again or
 * counts as held.
 */
#include "tests/memory_files.h"

#include <algorithm>
#include <cstring>

#include "textio/io_error.h"

class MemoryFiles::Source final : public ByteSource {
 public:
  Source(MemoryFiles& files, std::string name) : files_(files), name_(std::move(name)) {
    ++files_.openForReading_[name_];
  }
  ~Source() override { Release(); }

  // Gives 0 with `got` 0 at the end of a file. The size asked for is noted before readSize cuts
  // it, and a failing read is counted but not logged. With failRead 0 none fails, as the count is
  // already 1 at the first read.
  int Read(char* buffer, std::size_t size, std::size_t& got) override {
    got = 0;
    files_.largestRead = std::max(files_.largestRead, size);
    if (++files_.reads_ == static_cast<std::size_t>(files_.failRead)) return files_.failNumber;
    size = std::min(size, files_.readSize);
    auto forever = files_.endless.find(name_);
    if (forever != files_.endless.end()) {
      std::memset(buffer, forever->second, size);
      got = size;
    } else {
      const std::string& bytes = files_.files[name_];
      // The inner min guards against a file shortened meanwhile: at position 8 of a file now 5
      // bytes long it gives 0 bytes, where a plain subtraction would wrap around.
      got = std::min(size, bytes.size() - std::min(at_, bytes.size()));
      if (got > 0) std::memcpy(buffer, bytes.data() + at_, got);
      at_ += got;
    }
    files_.Record("read", name_, got);
    files_.bytesRead_ += got;
    return 0;
  }

  // Gives up the file and logs the close even when it then reports a failure. Sources and sinks
  // share the count, so failClose = 2 may hit either.
  int Close() override {
    Release();
    files_.Record("close", name_, 0);
    return ++files_.closes_ == static_cast<std::size_t>(files_.failClose) ? files_.failNumber : 0;
  }

 private:
  // Runs from both Close and the destructor; the flag makes the second call do nothing, so a
  // source is counted off once. The name goes with its last source, because IsHeldByAnotherProgram
  // asks only whether it is there.
  void Release() {
    if (released_) return;
    released_ = true;
    if (--files_.openForReading_[name_] == 0) files_.openForReading_.erase(name_);
  }

  MemoryFiles& files_;
  std::string name_;
  std::size_t at_ = 0;
  bool released_ = false;
};

class MemoryFiles::Sink final : public ByteSink {
 public:
  Sink(MemoryFiles& files, std::string name) : files_(files), name_(std::move(name)) {}
  ~Sink() override { files_.beingWritten_.erase(name_); }

  int Write(const char* bytes, std::size_t size) override {
    // A failing write reports kDiskFull, not failNumber, and is not logged. With shortWrite, 5
    // bytes leave 2 in the file.
    if (++files_.writes_ == static_cast<std::size_t>(files_.failWrite)) {
      if (files_.shortWrite) files_.files[name_].append(bytes, size / 2);
      return kDiskFull;
    }
    files_.Record("write", name_, size);
    files_.files[name_].append(bytes, size);
    files_.bytesWritten_ += size;
    return 0;
  }
  bool HasName() override { return files_.removed.count(name_) == 0; }
  std::optional<std::uint64_t> Size() override { return files_.files[name_].size(); }

  int Close() override {
    files_.Record("close", name_, 0);
    files_.beingWritten_.erase(name_);
    return ++files_.closes_ == static_cast<std::size_t>(files_.failClose) ? files_.failNumber : 0;
  }

 private:
  MemoryFiles& files_;
  std::string name_;
};

bool MemoryFiles::Exists(const std::string& name) {
  return files.count(name) != 0 || endless.count(name) != 0;
}

int MemoryFiles::OpenForReading(const std::string& name, std::unique_ptr<ByteSource>& file) {
  // A held name without a file passes on, to be reported as not found.
  if (held.count(name) != 0 && Exists(name)) return kAccessDenied;
  return OpenSharingWithHolder(name, file);
}

int MemoryFiles::OpenSharingWithHolder(const std::string& name, std::unique_ptr<ByteSource>& file) {
  if (folders.count(name) != 0) return kAccessDenied;
  if (!Exists(name)) return kFileNotFound;
  if (beingWritten_.count(name) != 0) return kAccessDenied;
  // Logged only here, after the refusals, so a refused open leaves no trace in the log.
  Record("open", name, 0);
  file = std::make_unique<Source>(*this, name);
  return 0;
}

// Refuses a name already taken, so nothing is overwritten. creationRefusal has no effect here;
// only CreationRefusalOf reports it.
int MemoryFiles::CreateNew(const std::string& name, std::unique_ptr<ByteSink>& file) {
  if (Exists(name) || folders.count(name) != 0) return kAccessDenied;
  Record("create", name, 0);
  files[name];
  // Marked here and unmarked by the sink's Close or destructor; until then the file does not open
  // for reading.
  beingWritten_.insert(name);
  file = std::make_unique<Sink>(*this, name);
  return 0;
}

bool MemoryFiles::IsHeldByAnotherProgram(const std::string& name) {
  return held.count(name) != 0 || beingWritten_.count(name) != 0 ||
         openForReading_.count(name) != 0;
}

std::string MemoryFiles::FolderOf(const std::string& name) {
  return !name.empty() && name[0] == '/' ? "" : workingFolder;
}

std::string MemoryFiles::LongFullPathOf(const std::string& name, std::size_t& length) {
  auto found = longFullPaths.find(name);
  length = found == longFullPaths.end() ? 0 : found->second.second;
  return found == longFullPaths.end() ? "" : found->second.first;
}

platform::FileKind MemoryFiles::KindOf(const std::string& name) {
  if (folders.count(name) != 0) return platform::FileKind::kDirectory;
  return Exists(name) ? platform::FileKind::kRegular : platform::FileKind::kMissing;
}

std::vector<std::string> MemoryFiles::Names() {
  // The set sorts the names and merges one that stands in several maps. Folder "a" with files "b"
  // and "a/c" gives "a", "b".
  std::set<std::string> names(folders.begin(), folders.end());
  for (const auto& [name, bytes] : files) names.insert(name);
  for (const auto& [name, byte] : endless) names.insert(name);
  std::vector<std::string> here;
  for (const std::string& name : names) {
    if (name.find('/') == std::string::npos) here.push_back(name);
  }
  return here;
}

int MemoryFiles::CreationRefusalOf(const std::string&, bool& readOnly) {
  readOnly = readOnlyMount;
  return creationRefusal;
}

platform::ExistingFileLook MemoryFiles::LookAtExistingFile(const std::string& name) {
  platform::ExistingFileLook look;
  auto found = files.find(name);
  // An endless name is not in `files`, so it too gets the untouched look.
  if (found == files.end()) return look;
  look.looked = true;
  look.size = found->second.size();
  look.endsInLineEnd = !found->second.empty() && found->second.back() == '\n';
  return look;
}

std::vector<std::string> MemoryFiles::OperationsOn(const std::string& name) const {
  std::vector<std::string> operations;
  for (const Operation& operation : log) {
    if (operation.name != name) continue;
    bool sized = operation.what == "read" || operation.what == "write";
    operations.push_back(operation.what + (sized ? " " + std::to_string(operation.bytes) : ""));
  }
  return operations;
}

// Callers add the bytes to the totals after this call, so an entry holds the totals from before
// its own operation.
void MemoryFiles::Record(const std::string& what, const std::string& name, std::size_t bytes) {
  log.push_back(Operation{what, name, bytes, bytesWritten_, bytesRead_});
}
