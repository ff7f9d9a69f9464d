// What the check sees of the working folder besides the bytes of its files:
// what a name denotes, which names the folder holds, and what the place of
// a new output shows. Nothing here opens a name for reading or creates
// one. DiskFolder asks the system; tests give names in memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/folder.h"
#include "platform/output_place.h"

class FolderView {
 public:
  virtual ~FolderView() = default;
  // What `name` denotes, following symbolic links as opening does.
  virtual platform::FileKind KindOf(const std::string& name) = 0;
  // The names in the working folder, "." and ".." left out.
  virtual std::vector<std::string> Names() = 0;
  // 0 when nothing is seen against creating the new file `name`, else the
  // error number a creation fails with; `readOnlyMount` when its folder
  // lies on a file system mounted read-only.
  virtual int CreationRefusalOf(const std::string& name, bool& readOnlyMount) = 0;
  // The bytes this user may still write in `folder`, when that is known.
  virtual std::optional<std::uint64_t> FreeBytesIn(const std::string& folder) = 0;
  // True when `name` is a symbolic link that leads nowhere.
  virtual bool IsDanglingLink(const std::string& name) = 0;
  // What a single look at the existing regular file `name` shows.
  virtual platform::ExistingFileLook LookAtExistingFile(const std::string& name) = 0;
};

// The working folder as the system shows it (platform/folder.h,
// platform/output_place.h).
class DiskFolder final : public FolderView {
 public:
  platform::FileKind KindOf(const std::string& name) override;
  std::vector<std::string> Names() override;
  int CreationRefusalOf(const std::string& name, bool& readOnlyMount) override;
  std::optional<std::uint64_t> FreeBytesIn(const std::string& folder) override;
  bool IsDanglingLink(const std::string& name) override;
  platform::ExistingFileLook LookAtExistingFile(const std::string& name) override;
};
