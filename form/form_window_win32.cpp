// The form's window and its edits: the controls made and laid out, the
// folder read once at the start, each edit passed to the model, the check a
// moment after the last one on a thread of its own, and none while a
// launcher that the form started runs.
#include "form/form_window_win32.h"

#include "form/window_layout_win32.h"
#include "textio/data_layout.h"
#include "textio/disk_files.h"
#include "textio/folder_view.h"

namespace form_window {

namespace {

using namespace form_controls;

constexpr UINT_PTR kCheckTimer = 1;    // a moment after the last edit
constexpr UINT_PTR kRunningTimer = 2;  // looks whether a started launcher has ended
constexpr UINT kCheckDelay = 600;      // ms
constexpr UINT kRunningPoll = 500;     // ms

}  // namespace

void FormWindow::Create() {
  dpi_ = DpiOf(window_);
  CreateControls(window_);
  Layout();
  ReadFolder();
  ShowFields();
  StartCheck();
}

void FormWindow::Layout() {
  HFONT old = font_;
  font_ = LayOut(window_, dpi_);
  if (old != nullptr) ::DeleteObject(old);
}

// The control file and what the folder holds, read once at the start.
void FormWindow::ReadFolder() {
  DiskFiles disk;
  ReadOnlyDiskFiles files(disk);
  std::optional<std::string> bytes = ReadControlFileBytes(files, cannotSave_);
  model_ = std::make_unique<FormModel>(cannotSave_.empty() ? bytes : std::nullopt);
  if (cannotSave_.empty() && bytes && model_->mendings().Any()) unmended_ = std::move(bytes);
  DiskFolder folder;
  years_ = DataYearsPresent(folder);
  std::wstring shown = L"Data files here: ";
  if (years_.empty()) {
    shown = L"No data file of the years " + std::to_wstring(kFirstDataYear) + L" to " +
            std::to_wstring(kLastDataYear) + L" is in this folder.";
  }
  for (std::size_t i = 0; i < years_.size(); ++i) {
    shown += (i == 0 ? L"" : L", ") + std::to_wstring(years_[i]);
  }
  SetText(kYears, shown);
  ReadHeader();
}

// The names of the first year's header, whenever the first year changes.
void FormWindow::ReadHeader() {
  std::optional<Day> first = model_->DayOf(kFirstDayLine);
  std::int32_t year = first ? first->year : YearOfDayText(model_->reading().settings.firstDay);
  if (year == headerYear_ || running_) return;
  headerYear_ = year;
  DiskFiles disk;
  ReadOnlyDiskFiles files(disk);
  header_ = year >= kFirstDataYear && year <= kLastDataYear
                ? ReadColumnNames(files, year)
                : ColumnNames{{},
                              "The first day is no day of the data: the columns are offered "
                              "by number."};
}

// After an edit: what depends on it, and the check a moment later; the
// findings of the values before the edit are gone at once.
void FormWindow::Edited() {
  checked_ = false;
  ShowFindings();
  ShowTitle();
  ::SetTimer(window_, kCheckTimer, kCheckDelay, nullptr);
}

void FormWindow::OnCommand(int id, int code) {
  if (filling_) return;
  switch (id) {
    case kColumnText:
      if (code != EN_CHANGE) return;
      model_->SetColumnText(TextOf(kColumnText));
      ShowColumns();
      Edited();
      return;
    case kDelimiter:
    case kOtherDelimiter: {
      if ((id == kDelimiter && code != CBN_SELCHANGE) ||
          (id == kOtherDelimiter && code != EN_CHANGE))
        return;
      auto choice = static_cast<int>(::SendMessageW(Item(kDelimiter), CB_GETCURSEL, 0, 0));
      ::EnableWindow(Item(kOtherDelimiter), choice == kOtherChoice);
      if (choice < 0) return;
      model_->SetDelimiter(choice == kOtherChoice ? TextOf(kOtherDelimiter)
                                                  : std::string(1, kDelimiterChoices[choice]));
      ShowAsInFile(kDelimiterLine,
                   model_->Delimiter().has_value() || model_->Edited(kDelimiterLine));
      Edited();
      return;
    }
    case kMissingCode:
      if (code != EN_CHANGE) return;
      model_->SetMissingCode(TextOf(kMissingCode));
      ShowAsInFile(kMissingCodeLine, true);
      Edited();
      return;
    case kOutputName:
      if (code != EN_CHANGE) return;
      model_->SetOutputName(TextOf(kOutputName));
      ShowAsInFile(kOutputNameLine, true);
      Edited();
      return;
    case kColumnUp:
    case kColumnDown:
      MoveColumn(id == kColumnUp ? -1 : 1);
      return;
    case kSave:
      Save();
      return;
    case kSaveAndRun:
      if (Save()) StartLauncher("Vantrimoleks.cmd");
      return;
    case kSummary:
      if (!model_->Dirty() || Save()) StartLauncher("Vantrimoleks-summary.cmd");
      return;
    case kClose:
      ::SendMessageW(window_, WM_CLOSE, 0, 0);
      return;
    default:
      return;
  }
}

LRESULT FormWindow::OnNotify(const NMHDR& header) {
  if (filling_) return 0;
  auto id = static_cast<int>(header.idFrom);
  if ((id == kFirstDay || id == kLastDay) && header.code == DTN_DATETIMECHANGE) {
    const auto& change = reinterpret_cast<const NMDATETIMECHANGE&>(header);
    int index = id == kFirstDay ? kFirstDayLine : kLastDayLine;
    if (change.dwFlags != GDT_VALID) {
      if (model_->DayOf(index)) ShowDay(index);  // a day cannot be taken away
      return 0;
    }
    model_->SetDay(index, {change.st.wYear, change.st.wMonth, change.st.wDay});
    ShowAsInFile(index, true);
    if (index == kFirstDayLine) {
      std::int32_t before = headerYear_;
      ReadHeader();
      if (headerYear_ != before) ShowColumns();
    }
    Edited();
    return 0;
  }
  if (id == kColumnList && header.code == LVN_ITEMCHANGED) {
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    if ((change.uChanged & LVIF_STATE) != 0 &&
        ((change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK) != 0) {
      TakeColumnsFromList();
    }
  }
  return 0;
}

void FormWindow::StartCheck() {
  if (running_) return;
  if (worker_ != nullptr) {
    checkAgain_ = true;
    return;
  }
  checkAgain_ = false;
  auto* job = new CheckJob{window_, ++generation_, model_->SavedBytes(), {}, {}, {}};
  if (unmended_ && !saveMends_) job->asOnDisk = *unmended_;
  worker_ = StartCheckThread(job);
  if (worker_ == nullptr) {
    delete job;
    check_ = FormCheck{};
    check_.failure = "The check could not be started.";
    checked_ = true;
    ShowFindings();
  }
}

void FormWindow::OnChecked(CheckJob* job) {
  std::unique_ptr<CheckJob> done(job);
  if (worker_ != nullptr) {
    ::WaitForSingleObject(worker_, INFINITE);
    ::CloseHandle(worker_);
    worker_ = nullptr;
  }
  // What the file on disk gives holds until Save.
  if (done->asOnDisk && unmended_) saveMends_ = std::move(done->saveMends);
  if (done->generation == generation_ && !checkAgain_) {
    check_ = std::move(done->result);
    checked_ = true;
    ShowFindings();
  }
  if (checkAgain_) StartCheck();
}

// Waits for a check under way, which reads the folder's files.
void FormWindow::AwaitCheck() {
  if (worker_ == nullptr) return;
  ::WaitForSingleObject(worker_, INFINITE);
}

void FormWindow::WatchLauncher() { ::SetTimer(window_, kRunningTimer, kRunningPoll, nullptr); }

// Once the launcher's console window has closed: the folder as it is now,
// the header of the first year read again, and the check.
void FormWindow::OnLauncherEnded() {
  running_.reset();
  EnableLaunching(true);
  headerYear_ = 0;
  ReadHeader();
  ShowColumns();
  Status("The window of the launcher has closed: checked again.");
  checked_ = false;
  StartCheck();
  ShowFindings();
}

LRESULT FormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case DM_GETDEFID:
      return MAKELRESULT(kSave, DC_HASDEFID);
    case WM_TIMER:
      if (wParam == kCheckTimer) {
        ::KillTimer(window_, kCheckTimer);
        StartCheck();
      } else if (wParam == kRunningTimer && running_ && running_->HasEnded()) {
        ::KillTimer(window_, kRunningTimer);
        OnLauncherEnded();
      }
      return 0;
    case kCheckedMessage:
      OnChecked(reinterpret_cast<CheckJob*>(lParam));
      return 0;
    case WM_DPICHANGED: {
      dpi_ = HIWORD(wParam);
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      ::SetWindowPos(window_, nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      Layout();
      ShowFindings();
      return 0;
    }
    case WM_CLOSE:
      if (MayClose()) ::DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      AwaitCheck();
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcW(window_, message, wParam, lParam);
  }
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* form = reinterpret_cast<FormWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    form = new FormWindow(window);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  if (form == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_CREATE) {
    form->Create();
    return 0;
  }
  LRESULT result = form->Handle(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    delete form;
  }
  return result;
}

}  // namespace form_window
