#include "textio/files.h"

#include "textio/platform.h"

namespace {

class Disk final : public FileSystem {
 public:
  int OpenForReading(const std::string& name, std::unique_ptr<ByteSource>& file) override {
    auto opened = std::make_unique<platform::File>();
    int number = opened->OpenForReading(name);
    if (number == 0) file = std::move(opened);
    return number;
  }

  int CreateNew(const std::string& name, std::unique_ptr<ByteSink>& file) override {
    auto created = std::make_unique<platform::File>();
    int number = created->CreateNew(name);
    if (number == 0) file = std::move(created);
    return number;
  }
};

}  // namespace

FileSystem& DiskFiles() {
  static Disk disk;
  return disk;
}
