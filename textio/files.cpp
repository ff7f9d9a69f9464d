/*
 * Builds the text that names a file in a failure report, adding the folder and the long full path
 * only when the FileSystem returns them non-empty.
 */
#include "textio/files.h"

#include <string>

#include "textio/io_error.h"

std::string LocatedName(FileSystem& files, const std::string& name) {
  std::string located = QuotedName(name);
  std::string folder = files.FolderOf(name);
  if (!folder.empty()) located += " in " + QuotedName(folder);
  std::size_t length = 0;
  std::string fullPath = files.LongFullPathOf(name, length);
  if (!fullPath.empty()) {
    located +=
        ", full path " + QuotedName(fullPath) + " (" + std::to_string(length) + " characters)";
  }
  return located;
}
