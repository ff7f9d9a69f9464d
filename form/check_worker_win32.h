// The check of the edited values on a thread of its own, so that the window
// answers while the check reads the folder's data files.
#pragma once

#include "form/window_api_win32.h"

#include <optional>
#include <string>
#include <vector>

#include "form/form_folder.h"

namespace form_window {

// Posted to the window when a check has ended, with the job as lParam.
inline constexpr UINT kCheckedMessage = WM_APP + 1;

// One check: what it is given and what it found.
struct CheckJob {
  HWND window = nullptr;
  unsigned generation = 0;  // of the edits it checks
  std::string controlFile;
  // The file as it is on disk, once, where Save mends it.
  std::optional<std::string> asOnDisk;
  FormCheck result;
  std::vector<FormFinding> saveMends;
};

// Starts the check of `job` (CheckWithControlFile, and FindingsSaveMends of
// the file on disk where it is given) on a thread, which posts
// kCheckedMessage with the job to its window when done; the receiver
// deletes the job. The thread's handle, or null where none could be started
// (then the job is the caller's still).
HANDLE StartCheckThread(CheckJob* job);

}  // namespace form_window
