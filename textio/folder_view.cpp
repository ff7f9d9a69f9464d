/*
 * Answers each question about the working folder by one call into the platform layer, with the
 * result handed back unchanged and nothing kept between calls.
 */
#include "textio/folder_view.h"

// The qualifier is needed: a bare KindOf would find this method and recurse without end.
platform::FileKind DiskFolder::KindOf(const std::string& name) { return platform::KindOf(name); }

std::vector<std::string> DiskFolder::Names() { return platform::WorkingFolderNames(); }

int DiskFolder::CreationRefusalOf(const std::string& name, bool& readOnlyMount) {
  return platform::CreationRefusalOf(name, readOnlyMount);
}

std::optional<std::uint64_t> DiskFolder::FreeBytesIn(const std::string& folder) {
  return platform::FreeBytesIn(folder);
}

bool DiskFolder::IsDanglingLink(const std::string& name) { return platform::IsDanglingLink(name); }

platform::ExistingFileLook DiskFolder::LookAtExistingFile(const std::string& name) {
  return platform::LookAtExistingFile(name);
}
