#include "textio/files.h"

#include "textio/io_error.h"

std::string LocatedName(FileSystem& files, const std::string& name) {
  std::string folder = files.FolderOf(name);
  return folder.empty() ? QuotedName(name) : QuotedName(name) + " in " + QuotedName(folder);
}
