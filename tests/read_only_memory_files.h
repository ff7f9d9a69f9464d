// The files of a MemoryFiles as the check opens them to inspect them: a
// name's kind is what its folder view tells, only a regular file opens, and
// its size is that of its bytes (an endless file has no end to its size).
// Reads go through the MemoryFiles, with its log and its failures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "check/read_only_files.h"
#include "tests/memory_files.h"

class ReadOnlyMemoryFiles final : public ReadOnlyFiles {
 public:
  explicit ReadOnlyMemoryFiles(MemoryFiles& memory) : ReadOnlyFiles(memory), memory_(memory) {}

  int OpenToInspect(const std::string& name, std::unique_ptr<ByteSource>& file,
                    platform::FileKind& kind, std::uint64_t& size) override {
    kind = memory_.KindOf(name);
    size = 0;
    if (kind == platform::FileKind::kMissing) return kFileNotFound;
    if (kind != platform::FileKind::kRegular) return kAccessDenied;
    auto found = memory_.files.find(name);
    size = found != memory_.files.end() ? found->second.size() : UINT64_MAX;
    return memory_.OpenSharingWithHolder(name, file);
  }

 private:
  MemoryFiles& memory_;
};
