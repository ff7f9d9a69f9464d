// Saving a whole file in one step: the form's control file. The bytes go to
// a new file beside the old one, reach the disk, and only then take the old
// one's place, so that a failed save at any step leaves the old file as it
// was.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// How a save ended.
struct SaveOutcome {
  int number = 0;           // 0, or the error number of the failed step (error_numbers.h)
  const char* step = "";    // what failed: "creating", "writing", "replacing"
  std::string newFileLeft;  // a new file that could not be removed after a failure
};

// Writes `bytes` to a new file in the folder of `name` and puts it in place
// of `name`. An existing file keeps its attributes and access rights
// (Windows: ReplaceFileW, with a backup name that is put back should the
// last step fail; POSIX: rename, with the old file's mode), and one that is
// read-only is refused (number 5) and left as it is. Where `name` is
// missing, the new file takes its name only while no other file has taken
// it (number 5 otherwise). The new file is removed after every failure.
SaveOutcome SaveWholeFile(const std::string& name, std::string_view bytes);

}  // namespace platform
