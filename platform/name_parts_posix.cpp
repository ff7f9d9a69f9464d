// POSIX side of the parts of a file name: '/' alone separates folders.
#include <sys/stat.h>

#include "platform/name_parts.h"

namespace platform {

std::string FolderPartOf(const std::string& name) {
  std::size_t slash = name.rfind('/');
  // A name without a slash still needs a folder that stat can look up, as NameOneFile does.
  if (slash == std::string::npos) return ".";
  // For "/out.txt" the slash is at 0 and substr would give an empty name, hence "/".
  return slash == 0 ? "/" : name.substr(0, slash);
}

std::string FinalPartOf(const std::string& name) {
  std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

const char* ForeignSeparators() { return "\\"; }

std::string PartTheSystemChanges(const std::string&) { return ""; }

bool NameOneFile(const std::string& created, const std::string& existing) {
  if (FinalPartOf(created) != FinalPartOf(existing)) return false;
  std::string mine = FolderPartOf(created);
  std::string theirs = FolderPartOf(existing);
  struct stat a;
  struct stat b;
  // With a folder that cannot be looked up only the spelling is left to compare, so "x/f" and
  // "./x/f" then count as different.
  if (::stat(mine.c_str(), &a) != 0 || ::stat(theirs.c_str(), &b) != 0) return mine == theirs;
  // File numbers are unique only within one device, so both must match.
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

NameFormRefusal CreationRefusalOfForm(const std::string&) { return {}; }

}  // namespace platform
