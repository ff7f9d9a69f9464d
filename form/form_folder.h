// What the form reads of its folder, never creating, changing or locking a
// file: the control file's bytes, the years whose data files are there, the
// names of the first year's header; and the check of the folder with the
// edited control file served from memory and the data files read from disk
// (the check's folder seam).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check/read_only_files.h"
#include "control/control_reader.h"
#include "textio/disk_files.h"
#include "textio/folder_view.h"

// The longest control file the form opens.
inline constexpr std::uint64_t kLongestControlFile = 16u << 20;

// The bytes of the control file of `files`; nothing when the folder has
// none, or, with `why` saying so, when it cannot be read or is no file of
// at most kLongestControlFile bytes.
std::optional<std::string> ReadControlFileBytes(ReadOnlyFiles& files, std::string& why);

// The years of the series whose data files `folder` holds.
std::vector<std::int32_t> DataYearsPresent(FolderView& folder);

// One finding of the check as the form shows it.
struct FormFinding {
  bool error = false;  // a run stops or fails; otherwise a warning
  // The control line (0 to 5) whose field it is about: by its line where it
  // is about a line of the control file, else by its section of the
  // report; -1 for none.
  int field = -1;
  std::vector<std::string> lines;  // as the check's report renders it, in order
};

// What the check found, for the form's list.
struct FormCheck {
  std::vector<FormFinding> findings;
  int status = 0;       // as the check's exit status
  std::string failure;  // a file operation that ended the check, as the report says it
};

// The check of the working folder of `disk` and `folder` as a run would see
// it with `controlFile` as its control file, which is served from memory.
FormCheck CheckWithControlFile(const std::string& controlFile, DiskFiles& disk, FolderView& folder);

// What the check says of the control file `bytes` as it is on disk that
// Save mends (ControlDocument): the findings that the check of the file as
// Save writes it, with no value changed, does not give, such as an
// encoding that a run does not read as meant, no === line, or control
// lines past the file's end. In the check's own words; none where Save
// mends nothing.
std::vector<FormFinding> FindingsSaveMends(const std::string& bytes, DiskFiles& disk,
                                           FolderView& folder);
