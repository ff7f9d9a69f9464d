// Vantrimoleks-form.exe: the window over the form's model, the one file of
// the form that calls the window API. It shows the model's fields, passes
// every edit to the model and shows what the model and the check say; the
// model alone decides what is written.
//
// As Microsoft's documentation asks of a desktop program: wide calls
// throughout; keyboard navigation by IsDialogMessageW (TAB order is the
// order of creation, access keys from the labels, Enter for the default
// button through DM_GETDEFID, Esc as IDCANCEL); each control's accessible
// name from the static label created right before it; the message font of
// SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS) at the window's DPI,
// laid out again on WM_DPICHANGED (per-monitor awareness v2 and common
// controls 6 come from the manifest); the DPI functions of Windows 10 are
// looked up, so that the program starts on Windows 7 as well.
#include "form/window_api_win32.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "control/control_template.h"
#include "form/column_form.h"
#include "form/form_controls.h"
#include "form/form_folder.h"
#include "form/form_model.h"
#include "platform/console_process.h"
#include "platform/whole_file_save.h"
#include "platform/wide_names_win32.h"
#include "textio/data_layout.h"
#include "textio/io_error.h"
#include "textio/text.h"

namespace {

using namespace form_controls;

constexpr UINT kCheckedMessage = WM_APP + 1;
constexpr UINT_PTR kCheckTimer = 1;    // a moment after the last edit
constexpr UINT_PTR kRunningTimer = 2;  // looks whether a started launcher has ended
constexpr UINT kCheckDelay = 600;      // ms
constexpr UINT kRunningPoll = 500;     // ms

std::wstring Wide(const std::string& utf8) { return platform::win32::WideOfUtf8(utf8); }
std::string Utf8(const std::wstring& wide) { return platform::win32::Utf8Of(wide); }

// The DPI functions of Windows 10 version 1607 and later, where there are.
struct DpiFunctions {
  UINT(WINAPI* dpiForWindow)(HWND) = nullptr;
  BOOL(WINAPI* parametersForDpi)(UINT, UINT, PVOID, UINT, UINT) = nullptr;
  BOOL(WINAPI* adjustForDpi)(LPRECT, DWORD, BOOL, DWORD, UINT) = nullptr;
};

// A function of user32.dll by its name, or null.
template <typename Function>
void LookUp(HMODULE user, const char* name, Function& function) {
  FARPROC found = user != nullptr ? ::GetProcAddress(user, name) : nullptr;
  function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

const DpiFunctions& Dpi() {
  static const DpiFunctions functions = [] {
    DpiFunctions found;
    HMODULE user = ::GetModuleHandleW(L"user32.dll");
    LookUp(user, "GetDpiForWindow", found.dpiForWindow);
    LookUp(user, "SystemParametersInfoForDpi", found.parametersForDpi);
    LookUp(user, "AdjustWindowRectExForDpi", found.adjustForDpi);
    return found;
  }();
  return functions;
}

UINT DpiOf(HWND window) {
  if (Dpi().dpiForWindow != nullptr) return Dpi().dpiForWindow(window);
  HDC screen = ::GetDC(nullptr);
  UINT dpi = static_cast<UINT>(::GetDeviceCaps(screen, LOGPIXELSY));
  ::ReleaseDC(nullptr, screen);
  return dpi;
}

// The message font of the system at `dpi`.
HFONT MessageFont(UINT dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (Dpi().parametersForDpi != nullptr &&
      Dpi().parametersForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
    return ::CreateFontIndirectW(&metrics.lfMessageFont);
  }
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HDC screen = ::GetDC(nullptr);
  int systemDpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  metrics.lfMessageFont.lfHeight =
      ::MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi), systemDpi);
  return ::CreateFontIndirectW(&metrics.lfMessageFont);
}

// Where each control stands, in pixels at 96 DPI: x, y, width, height.
struct Place {
  int id;
  int x, y, width, height;
};

// Labels have the identifiers 1000 and up, in the order of creation.
constexpr int kLabel = 1000;

// The controls in the order of creation, which is the TAB order; each
// label right before its control.
const Place kPlaces[] = {
    {kLabel + 0, 12, 15, 112, 20},       {kFirstDay, 130, 12, 150, 24},
    {kAsInFile + 0, 290, 15, 250, 20},   {kErrorMark + 0, 548, 15, 120, 20},
    {kLabel + 1, 12, 47, 112, 20},       {kLastDay, 130, 44, 150, 24},
    {kAsInFile + 1, 290, 47, 250, 20},   {kErrorMark + 1, 548, 47, 120, 20},
    {kYears, 130, 74, 538, 20},          {kLabel + 2, 12, 102, 112, 20},
    {kColumnList, 130, 100, 410, 170},   {kColumnUp, 548, 100, 100, 26},
    {kColumnDown, 548, 132, 100, 26},    {kLabel + 3, 12, 281, 112, 20},
    {kColumnText, 130, 278, 410, 24},    {kErrorMark + 2, 548, 281, 120, 20},
    {kColumnNote, 130, 306, 538, 20},    {kLabel + 4, 12, 337, 112, 20},
    {kDelimiter, 130, 334, 150, 200},    {kLabel + 5, 290, 337, 44, 20},
    {kOtherDelimiter, 336, 334, 40, 24}, {kAsInFile + 3, 384, 337, 160, 20},
    {kErrorMark + 3, 548, 337, 120, 20}, {kLabel + 6, 12, 369, 112, 20},
    {kMissingCode, 130, 366, 150, 24},   {kAsInFile + 4, 290, 369, 250, 20},
    {kErrorMark + 4, 548, 369, 120, 20}, {kLabel + 7, 12, 401, 112, 20},
    {kOutputName, 130, 398, 410, 24},    {kErrorMark + 5, 548, 401, 120, 20},
    {kAsInFile + 5, 130, 426, 538, 20},  {kLabel + 8, 12, 452, 200, 20},
    {kFindings, 12, 472, 656, 176},      {kStatus, 12, 654, 656, 36},
    {kSave, 12, 698, 110, 28},           {kSaveAndRun, 130, 698, 130, 28},
    {kSummary, 268, 698, 110, 28},       {kClose, 568, 698, 100, 28},
};
constexpr int kClientWidth = 680;
constexpr int kClientHeight = 738;

const wchar_t* const kLabels[] = {L"&First day:",    L"&Last day:",    L"C&olumns:",
                                  L"Column l&ist:",  L"&Delimiter:",   L"O&ther:",
                                  L"&Missing code:", L"Output &file:", L"Fi&ndings of the check:"};

struct CheckJob {
  HWND window = nullptr;
  unsigned generation = 0;
  std::string controlFile;
  // The file as it is on disk, once, where Save mends it.
  std::optional<std::string> asOnDisk;
  FormCheck result;
  std::vector<FormFinding> saveMends;
};

DWORD WINAPI CheckThread(LPVOID parameter) {
  auto* job = static_cast<CheckJob*>(parameter);
  try {
    DiskFiles disk;
    DiskFolder folder;
    job->result = CheckWithControlFile(job->controlFile, disk, folder);
    if (job->asOnDisk) job->saveMends = FindingsSaveMends(*job->asOnDisk, disk, folder);
  } catch (...) {
    job->result.failure = "The check could not go on.";
  }
  if (!::PostMessageW(job->window, kCheckedMessage, 0, reinterpret_cast<LPARAM>(job))) delete job;
  return 0;
}

class FormWindow {
 public:
  explicit FormWindow(HWND window) : window_(window) {}
  ~FormWindow() {
    if (font_ != nullptr) ::DeleteObject(font_);
  }

  void Create();
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  HWND Item(int id) const { return ::GetDlgItem(window_, id); }
  void SetText(int id, const std::wstring& text) { ::SetWindowTextW(Item(id), text.c_str()); }
  std::string TextOf(int id) const;
  void Layout();
  void ReadFolder();
  void ReadHeader();
  void ShowFields();
  void ShowDay(int index);
  void ShowColumns();
  void ShowDelimiter();
  void ShowAsInFile(int index, bool shown);
  void ShowFindings();
  void ShowTitle();
  void Edited();
  void OnCommand(int id, int code);
  LRESULT OnNotify(const NMHDR& header);
  void TakeColumnsFromList();
  void MoveColumn(int by);
  void StartCheck();
  void OnChecked(CheckJob* job);
  bool Save();
  void StartLauncher(const char* script);
  void EnableLaunching(bool enabled);
  void AwaitCheck();
  bool MayClose();
  void Status(const std::string& text) { SetText(kStatus, Wide(text)); }

  HWND window_;
  HFONT font_ = nullptr;
  UINT dpi_ = 96;
  std::unique_ptr<FormModel> model_;
  std::string cannotSave_;  // why the file may not be saved at all
  std::vector<std::int32_t> years_;
  ColumnNames header_;
  std::int32_t headerYear_ = 0;
  std::vector<ColumnEntry> entries_;
  FormCheck check_;
  bool checked_ = false;
  // The control file as it was read, while Save would mend it, and what the
  // check says of it as it is.
  std::optional<std::string> unmended_;
  std::optional<std::vector<FormFinding>> saveMends_;
  bool filling_ = false;
  HANDLE worker_ = nullptr;
  unsigned generation_ = 0;
  bool checkAgain_ = false;
  std::unique_ptr<platform::ConsoleProcess> running_;
};

std::string FormWindow::TextOf(int id) const {
  HWND item = Item(id);
  int length = ::GetWindowTextLengthW(item);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(item, text.data(), length + 1)));
  return Utf8(text);
}

void FormWindow::Create() {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  dpi_ = DpiOf(window_);
  for (const Place& place : kPlaces) {
    const wchar_t* type = WC_STATICW;
    const wchar_t* text = L"";
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD extended = 0;
    if (place.id >= kLabel) {
      text = kLabels[place.id - kLabel];
    } else if (place.id == kFirstDay || place.id == kLastDay) {
      type = DATETIMEPICK_CLASSW;
      style |= WS_TABSTOP | DTS_SHORTDATEFORMAT | DTS_SHOWNONE;
    } else if (place.id == kColumnList) {
      type = WC_LISTVIEWW;
      style |= WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;
      extended = WS_EX_CLIENTEDGE;
    } else if (place.id == kColumnText || place.id == kOtherDelimiter || place.id == kMissingCode ||
               place.id == kOutputName) {
      type = WC_EDITW;
      style |= WS_TABSTOP | ES_AUTOHSCROLL;
      extended = WS_EX_CLIENTEDGE;
    } else if (place.id == kDelimiter) {
      type = WC_COMBOBOXW;
      style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    } else if (place.id == kFindings) {
      type = WC_LISTBOXW;
      style |= WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY;
      extended = WS_EX_CLIENTEDGE;
    } else if (place.id == kSave || place.id == kSaveAndRun || place.id == kSummary ||
               place.id == kClose || place.id == kColumnUp || place.id == kColumnDown) {
      type = WC_BUTTONW;
      style |= WS_TABSTOP | (place.id == kSave ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
      text = place.id == kSave         ? L"&Save"
             : place.id == kSaveAndRun ? L"Save and &run"
             : place.id == kSummary    ? L"Su&mmary"
             : place.id == kClose      ? L"Close"
             : place.id == kColumnUp   ? L"&Up"
                                       : L"Do&wn";
    } else if (place.id >= kErrorMark &&
               place.id < static_cast<int>(kErrorMark) + kControlLineCount) {
      text = L"Error: see below";
      style &= ~WS_VISIBLE;
    } else {
      style |= SS_NOPREFIX | SS_ENDELLIPSIS;
    }
    ::CreateWindowExW(extended, type, text, style, 0, 0, 10, 10, window_,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(place.id)), instance, nullptr);
  }
  HWND list = Item(kColumnList);
  ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = const_cast<wchar_t*>(L"No.");
  column.cx = 50;
  ListView_InsertColumn(list, 0, &column);
  column.pszText = const_cast<wchar_t*>(L"Name in the header");
  column.cx = 300;
  ListView_InsertColumn(list, 1, &column);
  SYSTEMTIME range[2]{};
  range[0].wYear = static_cast<WORD>(kFirstDataYear);
  range[0].wMonth = 1;
  range[0].wDay = 1;
  range[1].wYear = static_cast<WORD>(kLastDataYear);
  range[1].wMonth = 12;
  range[1].wDay = 31;
  for (int id : {kFirstDay, kLastDay}) DateTime_SetRange(Item(id), GDTR_MIN | GDTR_MAX, range);
  HWND choice = Item(kDelimiter);
  for (const wchar_t* entry :
       {L"TAB", L"; (semicolon)", L", (comma)", L"blank", L"| (bar)", L"another byte:"}) {
    ::SendMessageW(choice, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
  }
  ::SendMessageW(Item(kOtherDelimiter), EM_SETLIMITTEXT, 2, 0);
  Layout();

  ReadFolder();
  ShowFields();
  StartCheck();
}

void FormWindow::Layout() {
  if (font_ != nullptr) ::DeleteObject(font_);
  font_ = MessageFont(dpi_);
  auto scale = [&](int pixels) { return ::MulDiv(pixels, static_cast<int>(dpi_), 96); };
  for (const Place& place : kPlaces) {
    HWND item = Item(place.id);
    ::SetWindowPos(item, nullptr, scale(place.x), scale(place.y), scale(place.width),
                   scale(place.height), SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessageW(item, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  }
  for (int id : {kFirstDay, kLastDay}) {
    ::SendMessageW(Item(id), DTM_SETMCFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  }
  ListView_SetColumnWidth(Item(kColumnList), 0, scale(50));
  ListView_SetColumnWidth(Item(kColumnList), 1, scale(330));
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

void FormWindow::ShowAsInFile(int index, bool shown) {
  HWND item = Item(kAsInFile + index);
  std::string text = shown ? "" : "In the file: " + model_->ValueText(index);
  if (!shown && model_->ValueText(index).empty()) text = "In the file: nothing";
  ::SetWindowTextW(item, Wide(text).c_str());
  ::ShowWindow(item, shown ? SW_HIDE : SW_SHOW);
}

void FormWindow::ShowDay(int index) {
  std::optional<Day> day = model_->DayOf(index);
  SYSTEMTIME time{};
  if (day) {
    time.wYear = static_cast<WORD>(day->year);
    time.wMonth = static_cast<WORD>(day->month);
    time.wDay = static_cast<WORD>(day->day);
  }
  DateTime_SetSystemtime(Item(index == kFirstDayLine ? kFirstDay : kLastDay),
                         day ? GDT_VALID : GDT_NONE, &time);
  ShowAsInFile(index, day.has_value());
}

void FormWindow::ShowColumns() {
  std::optional<std::vector<std::int32_t>> columns = model_->Columns();
  auto named = static_cast<std::int32_t>(header_.names.size());
  entries_ = ColumnEntries(columns.value_or(std::vector<std::int32_t>{}),
                           named > 0 ? named : kCellsPerLine);
  HWND list = Item(kColumnList);
  filling_ = true;
  ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  ListView_DeleteAllItems(list);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::int32_t column = entries_[i].column;
    std::wstring number = std::to_wstring(column);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = static_cast<int>(i);
    item.pszText = number.data();
    item.lParam = column;
    ListView_InsertItem(list, &item);
    std::wstring name = column <= named
                            ? Wide(ShownBytes(header_.names[static_cast<std::size_t>(column - 1)],
                                              kSystemAnsi))
                        : named > 0     ? L"(past the header)"
                                        : L"";
    ListView_SetItemText(list, static_cast<int>(i), 1, name.data());
    ListView_SetCheckState(list, static_cast<int>(i), entries_[i].ticked);
  }
  ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  filling_ = false;
  std::string note = header_.whyNone;
  if (!columns) {
    note = "The list cannot show this column text: the findings below tell how a run reads it.";
  } else if (note.empty()) {
    note = std::to_string(columns->size()) + (columns->size() == 1 ? " column" : " columns") +
           " ticked, in their order; the names are those of " + DataFileName(headerYear_) + ".";
  }
  SetText(kColumnNote, Wide(note));
}

void FormWindow::ShowDelimiter() {
  std::optional<char> delimiter = model_->Delimiter();
  int choice = -1;
  std::string other;
  if (delimiter) {
    const char* found =
        std::find(std::begin(kDelimiterChoices), std::end(kDelimiterChoices), *delimiter);
    choice = found != std::end(kDelimiterChoices)
                 ? static_cast<int>(found - std::begin(kDelimiterChoices))
                 : kOtherChoice;
    if (choice == kOtherChoice) {
      other = TextOfBytes(std::string(1, *delimiter), kSystemAnsi).value_or("");
    }
  }
  ::SendMessageW(Item(kDelimiter), CB_SETCURSEL, static_cast<WPARAM>(choice), 0);
  SetText(kOtherDelimiter, Wide(other));
  ::EnableWindow(Item(kOtherDelimiter), choice == kOtherChoice);
  ShowAsInFile(kDelimiterLine, delimiter.has_value());
}

// Every field from the model, as after opening or saving.
void FormWindow::ShowFields() {
  filling_ = true;
  ShowDay(kFirstDayLine);
  ShowDay(kLastDayLine);
  std::string columnText(Trim(model_->reading().lines[kColumnLine].value));
  SetText(kColumnText, Wide(columnText));
  ShowColumns();
  ShowDelimiter();
  std::optional<std::string> code = model_->MissingCode();
  SetText(kMissingCode, Wide(code.value_or("")));
  ShowAsInFile(kMissingCodeLine, code.has_value());
  std::optional<std::string> name = model_->OutputName();
  SetText(kOutputName, Wide(name.value_or("")));
  ShowAsInFile(kOutputNameLine, name.has_value());
  filling_ = false;
  ShowFindings();
  ShowTitle();
}

void FormWindow::ShowTitle() {
  std::wstring title = model_->Dirty() ? L"*" : L"";
  title += Wide(std::string(kControlFileName)) + L" - Vantrimoleks form";
  ::SetWindowTextW(window_, title.c_str());
}

// The form's notes, what the check says of the file on disk that Save
// mends, then the check's findings of the fields' values, one line of the
// list each; and the marks of the fields with an error.
void FormWindow::ShowFindings() {
  HWND list = Item(kFindings);
  ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
  std::vector<std::string> rows;
  if (!cannotSave_.empty()) rows.push_back("Form: " + cannotSave_ + " Save is off.");
  for (const std::string& note : model_->Notes()) rows.push_back("Form: " + note);
  bool marked[kControlLineCount] = {};
  for (int index = 0; index < kControlLineCount; ++index) {
    marked[index] = !model_->Refusal(index).empty();
  }
  if (saveMends_ && !saveMends_->empty()) {
    rows.push_back("The check of " + std::string(kControlFileName) +
                   " as it is now, before Save mends it:");
    for (const FormFinding& finding : *saveMends_) {
      rows.insert(rows.end(), finding.lines.begin(), finding.lines.end());
    }
    rows.push_back("The check with the values of the fields, as Save writes them:");
  }
  if (running_) {
    rows.push_back(
        "A run or a summary is going in its own window: the check waits until it "
        "closes.");
  } else if (!checked_) {
    rows.push_back("Checking...");
  } else {
    for (const FormFinding& finding : check_.findings) {
      if (finding.error && finding.field >= 0) marked[finding.field] = true;
      rows.insert(rows.end(), finding.lines.begin(), finding.lines.end());
    }
    if (!check_.failure.empty()) rows.push_back(check_.failure);
    if (check_.findings.empty() && check_.failure.empty()) {
      rows.push_back("The check finds nothing to warn of.");
    }
  }
  HDC context = ::GetDC(list);
  HGDIOBJ old = ::SelectObject(context, font_);
  LONG widest = 0;
  for (const std::string& row : rows) {
    std::wstring text = Wide(row);
    ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SIZE size{};
    ::GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &size);
    widest = std::max(widest, size.cx);
  }
  ::SelectObject(context, old);
  ::ReleaseDC(list, context);
  ::SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
  ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(list, nullptr, TRUE);
  for (int index = 0; index < kControlLineCount; ++index) {
    ::ShowWindow(Item(kErrorMark + index), marked[index] ? SW_SHOW : SW_HIDE);
  }
}

// After an edit: what depends on it, and the check a moment later; the
// findings of the values before the edit are gone at once.
void FormWindow::Edited() {
  checked_ = false;
  ShowFindings();
  ShowTitle();
  ::SetTimer(window_, kCheckTimer, kCheckDelay, nullptr);
}

void FormWindow::TakeColumnsFromList() {
  HWND list = Item(kColumnList);
  std::vector<ColumnEntry> entries;
  int count = ListView_GetItemCount(list);
  for (int i = 0; i < count; ++i) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = i;
    ListView_GetItem(list, &item);
    entries.push_back(
        {static_cast<std::int32_t>(item.lParam), ListView_GetCheckState(list, i) != 0});
  }
  entries_ = entries;
  model_->SetColumns(TickedColumns(entries));
  std::size_t ticked = TickedColumns(entries).size();
  SetText(kColumnNote, Wide(std::to_string(ticked) + (ticked == 1 ? " column" : " columns") +
                            " ticked, in their order."));
  if (model_->Refusal(kColumnLine).empty()) {
    filling_ = true;
    SetText(kColumnText, Wide(ShortestColumnText(TickedColumns(entries))));
    filling_ = false;
  }
  Edited();
}

void FormWindow::MoveColumn(int by) {
  HWND list = Item(kColumnList);
  int from = ListView_GetNextItem(list, -1, LVNI_SELECTED);
  int to = from + by;
  if (from < 0 || to < 0 || to >= ListView_GetItemCount(list)) return;
  filling_ = true;
  // Swap the two entries: number, name, check state.
  wchar_t texts[2][2][512];
  LPARAM params[2];
  BOOL ticks[2];
  int rows[2] = {from, to};
  for (int k = 0; k < 2; ++k) {
    for (int sub = 0; sub < 2; ++sub) ListView_GetItemText(list, rows[k], sub, texts[k][sub], 512);
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = rows[k];
    ListView_GetItem(list, &item);
    params[k] = item.lParam;
    ticks[k] = ListView_GetCheckState(list, rows[k]);
  }
  for (int k = 0; k < 2; ++k) {
    int other = 1 - k;
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = rows[k];
    item.lParam = params[other];
    ListView_SetItem(list, &item);
    for (int sub = 0; sub < 2; ++sub) ListView_SetItemText(list, rows[k], sub, texts[other][sub]);
    ListView_SetCheckState(list, rows[k], ticks[other]);
  }
  ListView_SetItemState(list, to, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_EnsureVisible(list, to, FALSE);
  filling_ = false;
  TakeColumnsFromList();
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
  worker_ = ::CreateThread(nullptr, 0, CheckThread, job, 0, nullptr);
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

bool FormWindow::Save() {
  if (running_) {
    Status("Not saved: a run or a summary is going in its own window, which reads the folder's "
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
  ::SetTimer(window_, kRunningTimer, kRunningPoll, nullptr);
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

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  INITCOMMONCONTROLSEX controls{sizeof controls,
                                ICC_DATE_CLASSES | ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
  WNDCLASSEXW type{};
  type.cbSize = sizeof type;
  type.lpfnWndProc = WindowProcedure;
  type.cbWndExtra = DLGWINDOWEXTRA;
  type.hInstance = instance;
  type.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
  type.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  type.lpszClassName = kWindowClass;
  if (::RegisterClassExW(&type) == 0) return 1;
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  HWND window = ::CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, L"Vantrimoleks form", style,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, nullptr, nullptr,
                                  instance, nullptr);
  if (window == nullptr) return 1;
  UINT dpi = DpiOf(window);
  RECT frame{0, 0, ::MulDiv(kClientWidth, static_cast<int>(dpi), 96),
             ::MulDiv(kClientHeight, static_cast<int>(dpi), 96)};
  if (Dpi().adjustForDpi != nullptr) {
    Dpi().adjustForDpi(&frame, style, FALSE, WS_EX_CONTROLPARENT, dpi);
  } else {
    ::AdjustWindowRectEx(&frame, style, FALSE, WS_EX_CONTROLPARENT);
  }
  ::SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
  ::ShowWindow(window, show);
  ::UpdateWindow(window);
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!::IsDialogMessageW(window, &message)) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
  }
  return static_cast<int>(message.wParam);
}
