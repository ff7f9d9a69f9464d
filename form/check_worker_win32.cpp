/*
 * Runs one check on its own thread, which owns the job from its start until the posted message
 * hands it over.
 */
#include "form/check_worker_win32.h"

#include "textio/disk_files.h"
#include "textio/folder_view.h"

namespace form_window {

namespace {

DWORD WINAPI CheckThread(LPVOID parameter) {
  auto* job = static_cast<CheckJob*>(parameter);
  try {
    DiskFiles disk;
    DiskFolder folder;
    job->result = CheckWithControlFile(job->controlFile, disk, folder);
    if (job->asOnDisk) job->saveMends = FindingsSaveMends(*job->asOnDisk, disk, folder);
  } catch (...) {
    // Nothing may be thrown out of a thread procedure, so a failure travels to the window inside
    // the job.
    job->result.failure = "The check could not go on.";
  }
  // After a successful post the receiver may already have deleted the job, so it is not touched
  // again.
  if (!::PostMessageW(job->window, kCheckedMessage, 0, reinterpret_cast<LPARAM>(job))) delete job;
  return 0;
}

}  // namespace

HANDLE StartCheckThread(CheckJob* job) {
  return ::CreateThread(nullptr, 0, CheckThread, job, 0, nullptr);
}

}  // namespace form_window
