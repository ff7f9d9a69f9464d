// Save and the launchers: the file written whole and put in the old one's
// place (platform::SaveWholeFile), the run or the summary started in a
// console window of its own, and the question before closing with unsaved
// changes.
#include "form/form_window_win32.h"

#include "control/control_template.h"
#include "platform/whole_file_save.h"
#include "textio/folder_view.h"
#include "textio/io_error.h"

namespace form_window {

using namespace form_controls;

bool FormWindow::Save() {
  if (running_) {
    Status(
        "Not saved: a run or a summary is going in its own window, which reads the folder's "
        "files; save once it has closed.");
    return false;
  }
  if (!cannotSave_.empty()) {
    Status("Not saved: " + cannotSave_);
    return false;
  }
  if (model_->Refuses()) {
    Status(
        "Not saved: a field holds a value that the form does not write; the list below says "
        "why.");
    return false;
  }
  std::vector<std::string> mended;
  const Mendings& mendings = model_->mendings();
  if (mendings.fromUtf16) mended.push_back("written as UTF-8");
  if (mendings.byteOrderMark) mended.push_back("without the byte-order mark before its ===");
  if (mendings.markerAdded) mended.push_back("with the example's marker line added");
  if (mendings.linesAdded > 0) {
    mended.push_back("with " + std::to_string(mendings.linesAdded) +
                     " missing control lines added, with the example's labels");
  }
  std::string name(kControlFileName);
  if (!model_->Dirty()) {
    Status(name + " is as the fields show it: nothing to save.");
    return true;
  }
  AwaitCheck();
  platform::SaveOutcome outcome = platform::SaveWholeFile(name, model_->SavedBytes());
  if (outcome.number != 0) {
    std::string text = "Not saved: " + std::string(outcome.step) + " " + name + " failed (" +
                       ErrorMessage(outcome.number) + "). " + name + " is as it was.";
    if (!outcome.newFileLeft.empty()) text += " " + outcome.newFileLeft + " is left over.";
    Status(text);
    return false;
  }
  model_->Saved();
  unmended_.reset();
  saveMends_.reset();
  std::string text = "Saved " + name;
  for (std::size_t i = 0; i < mended.size(); ++i) text += (i == 0 ? ", " : " and ") + mended[i];
  Status(text + ".");
  ShowFindings();
  ShowTitle();
  StartCheck();
  return true;
}

void FormWindow::StartLauncher(const char* script) {
  DiskFolder folder;
  if (folder.KindOf(script) != platform::FileKind::kRegular) {
    Status(std::string(script) + " is not in this folder: unpack the ZIP here again.");
    return;
  }
  AwaitCheck();
  int number = 0;
  running_ = platform::StartInConsole(".", script, number);
  if (!running_) {
    Status(std::string(script) + " could not be started (" + ErrorMessage(number) + ").");
    return;
  }
  Status(std::string(script) + " runs in its own window.");
  EnableLaunching(false);
  WatchLauncher();
  ShowFindings();
}

// Save and the launchers are off while a launcher runs: the form then
// touches no file of the folder.
void FormWindow::EnableLaunching(bool enabled) {
  // A window that is disabled with the focus keeps none: it goes to Close.
  HWND focus = ::GetFocus();
  for (int id : {kSave, kSaveAndRun, kSummary}) {
    if (!enabled && focus == Item(id)) ::SetFocus(Item(kClose));
    ::EnableWindow(Item(id), enabled);
  }
}

bool FormWindow::MayClose() {
  if (!model_->Dirty() || !cannotSave_.empty()) return true;
  std::wstring question = L"Save the changes to " + Wide(std::string(kControlFileName)) + L"?";
  int answer = ::MessageBoxW(window_, question.c_str(), L"Vantrimoleks form",
                             MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL) return false;
  return answer == IDNO || Save();
}

}  // namespace form_window
