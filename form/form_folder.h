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
#include "platform/ansi_code_page.h"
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

// One finding of the check as the form shows it, or a remark of the check
// beside its findings (Report::Remark: what has the output name).
struct FormFinding {
  bool error = false;  // a run stops or fails; otherwise a warning, the job done or a remark
  // The control line (0 to 5) whose field it is about: by its line where it
  // is about a line of the control file, else by its section of the
  // report; -1 for none (the control file as a whole, a data file).
  int field = -1;
  // As the check's report renders it, in order, each line as a window shows
  // it (ShownInUtf8 in `page`): UTF-8, with no mark of a part and no byte
  // that would control what shows it.
  std::vector<std::string> lines;
};

// What the check found, for the form's list.
struct FormCheck {
  std::vector<FormFinding> findings;
  int status = 0;       // as the check's exit status
  std::string failure;  // a file operation that ended the check, as the report says it
};

// The check of the working folder of `disk` and `folder` as a run would see
// it with `controlFile` as its control file, which is served from memory;
// whether another program holds the control file is asked of the one on
// disk, which a save replaces and a run reads. The findings in their order,
// each remark after the last finding of its field. Names and cells in the
// ANSI code page are shown by the characters of `page`.
FormCheck CheckWithControlFile(const std::string& controlFile, DiskFiles& disk, FolderView& folder,
                               const platform::CodePage& page = platform::AnsiCodePage());

// What the check says of the control file `bytes` as it is on disk that
// Save mends (ControlDocument): the findings that the check of the file as
// Save writes it, with no value changed, does not give, such as an
// encoding that a run does not read as meant, no === line, or control
// lines past the file's end. In the check's own words; none where Save
// mends nothing.
std::vector<FormFinding> FindingsSaveMends(
    const std::string& bytes, DiskFiles& disk, FolderView& folder,
    const platform::CodePage& page = platform::AnsiCodePage());
