// The parts of a file name as this system takes them when it creates a
// file of that name: the one rule of folder separators, which the files,
// the run's reports and the check all follow.
#pragma once

#include <string>

namespace platform {

// The folder in which a new file of `name` is created, as the system names
// it. POSIX: everything before the last '/', "/" for a name right under the
// root, "." for a name without a '/'. Windows: the folder of the full path
// (GetFullPathNameW), so that "Q:out.txt" lies in drive Q's current folder
// and "out.txt" in the working folder's full path; in the encoding the name
// was taken in. Empty when the system cannot say.
std::string FolderPartOf(const std::string& name);

// The last part of `name` as the file created under it is named. POSIX:
// the bytes after the last '/'. Windows: the last part of the full path,
// without the closing dots and blanks that Windows drops ("out.txt. "
// names "out.txt"), in the encoding the name was taken in.
std::string FinalPartOf(const std::string& name);

// The separators of the other system that this one takes as a part of a
// name: "\" on POSIX systems, none on Windows.
const char* ForeignSeparators();

// The first part of `name`, as written, that the system changes when it
// names the file: on Windows a last part that ends in a dot, or a folder
// part that ends in a dot or a blank (windows_names.h); empty when there is
// none, and always on POSIX systems.
std::string PartTheSystemChanges(const std::string& name);

// True when creating `created` would make the file that `existing` names,
// by the system's own comparison of names: POSIX: the same folder (device
// and file number) and the same bytes of the last part; Windows: the same
// full path, closing dots and blanks dropped, in any letter case.
bool NameOneFile(const std::string& created, const std::string& existing);

// What the form of `name` alone makes the creation of a new file of it fail
// with, whatever the folders hold. Windows: a character that it forbids in
// names (windows_names.h), which a creation refuses as ERROR_INVALID_NAME;
// and a name that ends in a separator, which the file system takes for a
// folder's and refuses for a file, whether that folder exists or not
// (STATUS_OBJECT_NAME_INVALID, which is ERROR_INVALID_NAME as well).
// POSIX systems: nothing.
struct NameFormRefusal {
  int number = 0;         // the error number; 0 when the form refuses nothing
  std::string forbidden;  // the first forbidden character, in the name's encoding
  bool endsInSeparator = false;
};
NameFormRefusal CreationRefusalOfForm(const std::string& name);

}  // namespace platform
