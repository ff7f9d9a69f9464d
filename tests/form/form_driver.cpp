// Drives Vantrimoleks-form.exe as a user would, through the window messages
// of each kind of control, for the window test (scripts/check_form_window.sh):
//
//   form_driver FORM.EXE fields PICTURE.png   sets every field, presses Save
//   form_driver FORM.EXE refused PICTURE.png  types an output name the check
//                                             refuses and prints the list and
//                                             the name of column 20
//   form_driver FORM.EXE failedsave PICTURE.png  a save that fails, its status
//   form_driver FORM.EXE mended PICTURE.png   prints the list of a file that
//                                             Save mends, saves, and prints
//                                             the status
//   form_driver FORM.EXE run PICTURE.png      Save and run, edits while it runs,
//                                             until it has ended
//   form_driver FORM.EXE waiting PICTURE.png  Save and run with a launcher that
//                                             ends when the driver lets it, a
//                                             name the check refuses typed
//                                             meanwhile; prints the list
//   form_driver await-end                     the launcher's wait for that
//
// It starts the form in the working folder, waits for it with deadlines far
// above the normal times, keeps a picture of the form's window, closes it
// (answering "No" to the question about unsaved changes) and kills it when
// it does not end. Messages whose parameters point to memory (the date
// picker's and the list view's) are given memory inside the form's process,
// as no message of a common control is carried across processes.
#include "form/window_api_win32.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "form/form_controls.h"
#include "tests/form/png_writer.h"

namespace {

using namespace form_controls;
using Clock = std::chrono::steady_clock;

// The form's process, which a failure ends too, so that nothing outlives
// the driver.
HANDLE formProcess = nullptr;

// What the driver does or waits for now, which a failure names.
std::string step = "the start";

// Ends the driver with a message, from any of its threads.
[[noreturn]] void Fail(const std::string& what) {
  std::fflush(stdout);
  std::fprintf(stderr, "form_driver: %s (during %s)\n", what.c_str(), step.c_str());
  std::fflush(stderr);
  if (formProcess != nullptr) ::TerminateProcess(formProcess, 1);
  ::ExitProcess(1);
}

// Far above the time that the form takes to answer a message, even on a
// loaded machine: a form that has not answered by then hangs.
constexpr UINT kAnswerMs = 30000;
// The longest time of a case, which the script allows some more.
constexpr DWORD kCaseSeconds = 240;

// The name of a control of the form, or of the window itself, in a failure.
std::string NameOf(HWND window) {
  int id = ::GetDlgCtrlID(window);
  static const std::pair<int, const char*> kNames[] = {{kClose, "Close"},
                                                       {kFirstDay, "first day"},
                                                       {kLastDay, "last day"},
                                                       {kColumnList, "list of columns"},
                                                       {kColumnUp, "Up"},
                                                       {kColumnText, "column text"},
                                                       {kColumnNote, "column note"},
                                                       {kDelimiter, "delimiter"},
                                                       {kOtherDelimiter, "other delimiter"},
                                                       {kMissingCode, "missing code"},
                                                       {kOutputName, "output name"},
                                                       {kFindings, "list of findings"},
                                                       {kStatus, "status"},
                                                       {kSave, "Save"},
                                                       {kSaveAndRun, "Save and run"},
                                                       {kSummary, "Summary"}};
  if (::GetParent(window) == nullptr) return "the form's window";
  for (const auto& [known, name] : kNames) {
    if (known == id) return std::string("the control ") + name;
  }
  return "the control " + std::to_string(id);
}

// SendMessageW with a deadline: a form that does not answer fails the
// driver, naming the message and the control, instead of blocking it.
LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  if (::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kAnswerMs, &result) ==
      0) {
    DWORD error = ::GetLastError();
    char number[16];
    std::snprintf(number, sizeof number, "0x%04X", message);
    Fail(std::string("the form did not answer the message ") + number + " to " + NameOf(window) +
         (error == ERROR_TIMEOUT ? " within " + std::to_string(kAnswerMs / 1000) + " s"
                                 : " (error " + std::to_string(error) + ")"));
  }
  return static_cast<LRESULT>(result);
}

// A call that sends messages to the form's thread itself and takes no
// deadline (focus, painting), on a thread of its own that the driver waits
// for at most kAnswerMs.
template <typename Call>
void Bounded(const char* what, Call call) {
  struct Job {
    Call call;
    HANDLE done;
  };
  HANDLE done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (done == nullptr) Fail("no event");
  // The job is left to a thread that does not end: the driver then fails.
  auto* job = new Job{call, done};
  HANDLE thread = ::CreateThread(
      nullptr, 0,
      [](LPVOID parameter) -> DWORD {
        auto* given = static_cast<Job*>(parameter);
        // The thread's message queue, which AttachThreadInput needs.
        MSG message;
        ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
        given->call();
        ::SetEvent(given->done);
        return 0;
      },
      job, 0, nullptr);
  if (thread == nullptr) Fail("no thread");
  if (::WaitForSingleObject(done, kAnswerMs) != WAIT_OBJECT_0) {
    Fail(std::string("the form did not answer ") + what + " within " +
         std::to_string(kAnswerMs / 1000) + " s");
  }
  ::WaitForSingleObject(thread, INFINITE);
  ::CloseHandle(thread);
  ::CloseHandle(done);
  delete job;
}

std::string Narrow(const std::wstring& wide) {
  int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                     nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(std::max(length, 0)), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(),
                        length, nullptr, nullptr);
  return bytes;
}

bool StartsWith(const std::wstring& text, const wchar_t* prefix) {
  return std::wcsncmp(text.c_str(), prefix, std::wcslen(prefix)) == 0;
}

std::wstring TextOf(HWND window) {
  wchar_t text[4096];
  LRESULT length = Ask(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text));
  return std::wstring(text, static_cast<std::size_t>(length));
}

// Waits until `ready` holds, at most `seconds`.
template <typename Ready>
void Await(const char* what, int seconds, Ready ready) {
  step = std::string("the wait for ") + what;
  auto deadline = Clock::now() + std::chrono::seconds(seconds);
  while (!ready()) {
    if (Clock::now() > deadline) Fail("waited in vain");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// Memory in the form's process.
class Remote {
 public:
  Remote(HANDLE process, std::size_t size) : process_(process) {
    address_ = ::VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
    if (address_ == nullptr) Fail("no memory in the form's process");
  }
  ~Remote() { ::VirtualFreeEx(process_, address_, 0, MEM_RELEASE); }
  template <typename T>
  LPARAM Put(const T& value) {
    ::WriteProcessMemory(process_, address_, &value, sizeof value, nullptr);
    return reinterpret_cast<LPARAM>(address_);
  }
  template <typename T>
  T Get() {
    T value{};
    ::ReadProcessMemory(process_, address_, &value, sizeof value, nullptr);
    return value;
  }
  // The memory `offset` bytes in, and what it holds there.
  void* At(std::size_t offset) const { return static_cast<char*>(address_) + offset; }
  std::wstring TextAt(std::size_t offset, std::size_t characters) const {
    std::wstring text(characters, L'\0');
    ::ReadProcessMemory(process_, At(offset), text.data(), characters * sizeof(wchar_t), nullptr);
    return text.substr(0, text.find(L'\0'));
  }

 private:
  HANDLE process_;
  void* address_;
};

struct Form {
  HANDLE process = nullptr;
  DWORD id = 0;
  HWND window = nullptr;
  HWND Item(int control) const { return ::GetDlgItem(window, control); }
  std::wstring Status() const { return TextOf(Item(kStatus)); }
};

// The rows of the list as one read gives them. The form may change the
// list between two messages, and LB_GETTEXT takes no size: a row read into
// a buffer of the length that LB_GETTEXTLEN gave just before may have grown
// meanwhile and overrun it. So each row is read into a buffer far longer
// than any row of these cases, and a row that is longer fails the driver.
std::vector<std::wstring> ReadRows(HWND list) {
  constexpr std::size_t kRowCharacters = 1 << 16;
  static std::vector<wchar_t> buffer(kRowCharacters + 1);
  std::vector<std::wstring> rows;
  auto count = static_cast<int>(Ask(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    LRESULT length = Ask(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    if (length == LB_ERR) break;  // the list has become shorter
    if (static_cast<std::size_t>(length) >= kRowCharacters) Fail("a row of the list is too long");
    length = Ask(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer.data()));
    if (length == LB_ERR) break;
    if (static_cast<std::size_t>(length) >= kRowCharacters) Fail("a row of the list is too long");
    rows.emplace_back(buffer.data(), static_cast<std::size_t>(length));
  }
  return rows;
}

// The list of findings as it stands: two reads that agree, so that no row
// of an earlier list is mixed with those of a later one.
std::vector<std::wstring> Findings(const Form& form) {
  HWND list = form.Item(kFindings);
  std::vector<std::wstring> rows = ReadRows(list);
  for (;;) {
    std::vector<std::wstring> again = ReadRows(list);
    if (again == rows) return rows;
    rows = std::move(again);
  }
}

// The list says "Checking..." from an edit until the check has answered.
void AwaitCheck(const Form& form) {
  Await("the check", 120, [&] {
    std::vector<std::wstring> rows = Findings(form);
    return std::find(rows.begin(), rows.end(), L"Checking...") == rows.end();
  });
}

Form Start(const std::wstring& program) {
  Form form;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  std::wstring command = L"\"" + program + L"\"";
  if (!::CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &started)) {
    Fail("the form does not start");
  }
  ::CloseHandle(started.hThread);
  form.process = started.hProcess;
  formProcess = form.process;
  form.id = started.dwProcessId;
  ::WaitForInputIdle(form.process, 60000);
  Await("the form's window", 60, [&] {
    form.window = ::FindWindowW(kWindowClass, nullptr);
    return form.window != nullptr;
  });
  AwaitCheck(form);
  return form;
}

SYSTEMTIME DayIn(Form& form, int control) {
  Remote memory(form.process, sizeof(SYSTEMTIME));
  LPARAM at = memory.Put(SYSTEMTIME{});
  Ask(form.Item(control), DTM_GETSYSTEMTIME, 0, at);
  return memory.Get<SYSTEMTIME>();
}

bool IsDay(const SYSTEMTIME& time, WORD year, WORD month, WORD day) {
  return time.wYear == year && time.wMonth == month && time.wDay == day;
}

// One step up and one down with the arrow keys, with the focus in the
// picker as a user's keys have it; whether the picker still had the focus
// after them. The picker drops a key that comes while it lacks the focus: a
// launcher's console window, which takes the foreground when it opens, may
// take it from the form at any moment, even between the focus and the key.
bool KeysInPicker(const Form& form, HWND picker) {
  DWORD thread = ::GetWindowThreadProcessId(form.window, nullptr);
  HWND window = form.window;
  bool kept = false;
  // SetFocus sends to the form's thread and takes no deadline. As a user
  // who clicks the form, the driver brings it to the front first, until the
  // picker has the focus.
  Bounded("the focus set in the picker", [picker, thread, window, &kept] {
    if (!::AttachThreadInput(::GetCurrentThreadId(), thread, TRUE)) {
      Fail("the driver's input is not attached to the form's");
    }
    for (int attempt = 0; ::GetFocus() != picker; ++attempt) {
      if (attempt == 50) Fail("the picker does not take the focus");
      if (attempt > 0) ::Sleep(100);
      ::SetForegroundWindow(window);
      ::SetFocus(picker);
    }
    for (UINT key : {VK_UP, VK_DOWN}) {
      Ask(picker, WM_KEYDOWN, key, 0);
      Ask(picker, WM_KEYUP, key, 0);
    }
    kept = ::GetFocus() == picker;
    ::AttachThreadInput(::GetCurrentThreadId(), thread, FALSE);
  });
  return kept;
}

// A day set in the picker, and then the arrow keys on its field, each of
// which the picker tells the form (DTN_DATETIMECHANGE): WM_NOTIFY cannot be
// sent from another process. Days up to the 28th of a month within the
// series stay as they are, so the day read back cannot show a lost key: the
// keys are given again, for at most a minute, until the form shows that it
// took the day: where its title had no mark of unsaved changes and the day
// is another, the mark; else the focus kept in the picker through the keys.
void SetDay(Form& form, int control, WORD year, WORD month, WORD day) {
  HWND picker = form.Item(control);
  step = "setting a day in " + NameOf(picker);
  bool marks =
      !StartsWith(TextOf(form.window), L"*") && !IsDay(DayIn(form, control), year, month, day);
  SYSTEMTIME time{};
  time.wYear = year;
  time.wMonth = month;
  time.wDay = day;
  Remote memory(form.process, sizeof(SYSTEMTIME));
  if (!Ask(picker, DTM_SETSYSTEMTIME, GDT_VALID, memory.Put(time))) {
    Fail("the date picker refuses a day");
  }
  auto deadline = Clock::now() + std::chrono::seconds(60);
  for (int attempt = 1;; ++attempt) {
    bool kept = KeysInPicker(form, picker);
    if (!IsDay(DayIn(form, control), year, month, day)) Fail("the picker moved the day");
    bool marked = StartsWith(TextOf(form.window), L"*");
    if (marks ? marked : kept) return;
    std::fprintf(stderr, "form_driver: the keys in %s were lost (%s), given again (attempt %d)\n",
                 NameOf(picker).c_str(),
                 !kept ? "the picker lost the focus" : "the form's title has no mark", attempt);
    if (Clock::now() > deadline) Fail("the form did not take the day within 60 s");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

int ItemOfColumn(Form& form, int column) {
  Remote memory(form.process, sizeof(LVFINDINFOW));
  LVFINDINFOW find{};
  find.flags = LVFI_PARAM;
  find.lParam = column;
  return static_cast<int>(
      Ask(form.Item(kColumnList), LVM_FINDITEMW, static_cast<WPARAM>(-1), memory.Put(find)));
}

// The name that the list shows for `column` (its second sub-item).
std::wstring NameOfColumn(Form& form, int column) {
  int item = ItemOfColumn(form, column);
  if (item < 0) Fail("no column " + std::to_string(column) + " in the list");
  constexpr std::size_t kCharacters = 512;
  Remote memory(form.process, sizeof(LVITEMW) + kCharacters * sizeof(wchar_t));
  LVITEMW get{};
  get.iSubItem = 1;
  get.pszText = static_cast<wchar_t*>(memory.At(sizeof(LVITEMW)));
  get.cchTextMax = static_cast<int>(kCharacters);
  Ask(form.Item(kColumnList), LVM_GETITEMTEXTW, static_cast<WPARAM>(item), memory.Put(get));
  return memory.TextAt(sizeof(LVITEMW), kCharacters);
}

void SetItemState(Form& form, int item, UINT state, UINT mask) {
  Remote memory(form.process, sizeof(LVITEMW));
  LVITEMW change{};
  change.stateMask = mask;
  change.state = state;
  Ask(form.Item(kColumnList), LVM_SETITEMSTATE, static_cast<WPARAM>(item), memory.Put(change));
}

void Tick(Form& form, int column, bool ticked) {
  int item = ItemOfColumn(form, column);
  if (item < 0) Fail("no column " + std::to_string(column) + " in the list");
  SetItemState(form, item, INDEXTOSTATEIMAGEMASK(ticked ? 2 : 1), LVIS_STATEIMAGEMASK);
}

void Type(Form& form, int control, const std::wstring& text) {
  step = "typing in " + NameOf(form.Item(control));
  Ask(form.Item(control), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void Choose(Form& form, int control, int entry) {
  HWND choice = form.Item(control);
  Ask(choice, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
  Ask(form.window, WM_COMMAND, MAKEWPARAM(control, CBN_SELCHANGE),
      reinterpret_cast<LPARAM>(choice));
}

void Press(Form& form, int control) {
  step = "pressing " + NameOf(form.Item(control));
  Ask(form.Item(control), BM_CLICK, 0, 0);
}

// The form's window as the screen shows it.
void KeepPicture(Form& form, const std::string& name) {
  step = "the picture";
  HWND window = form.window;
  Bounded("the painting for the picture", [window] {
    ::SetForegroundWindow(window);
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  RECT client{};
  ::GetClientRect(form.window, &client);
  POINT origin{0, 0};
  ::ClientToScreen(form.window, &origin);
  int width = client.right;
  int height = client.bottom;
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP picture = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = ::SelectObject(memory, picture);
  ::BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
  ::GdiFlush();
  std::vector<std::uint8_t> rgb;
  const auto* bgrx = static_cast<const std::uint8_t*>(bits);
  for (int i = 0; i < width * height; ++i) {
    rgb.push_back(bgrx[4 * i + 2]);
    rgb.push_back(bgrx[4 * i + 1]);
    rgb.push_back(bgrx[4 * i + 0]);
  }
  ::SelectObject(memory, old);
  ::DeleteObject(picture);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  std::ofstream(name, std::ios::binary)
      << PngOf(rgb, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
}

// Closes the form; where it asks about unsaved changes, answers No.
void Close(Form& form) {
  step = "closing the form";
  ::PostMessageW(form.window, WM_CLOSE, 0, 0);
  auto deadline = Clock::now() + std::chrono::seconds(60);
  while (::WaitForSingleObject(form.process, 100) == WAIT_TIMEOUT) {
    HWND question = ::FindWindowW(L"#32770", nullptr);
    DWORD owner = 0;
    if (question != nullptr) ::GetWindowThreadProcessId(question, &owner);
    if (question != nullptr && owner == form.id) {
      Ask(::GetDlgItem(question, IDNO), BM_CLICK, 0, 0);
    }
    if (Clock::now() > deadline) {
      ::TerminateProcess(form.process, 1);
      Fail("the form did not close");
    }
  }
  formProcess = nullptr;
  ::CloseHandle(form.process);
}

void Fields(Form& form) {
  SetDay(form, kFirstDay, 2009, 12, 28);
  SetDay(form, kLastDay, 2010, 1, 2);
  // Columns 4, 3 and 10 in that order: untick the example's, tick three,
  // and move 3 up over 4 with the Up button.
  for (int column : {1, 2, 3, 4, 34}) Tick(form, column, false);
  for (int column = 20; column <= 33; ++column) Tick(form, column, false);
  for (int column : {3, 4, 10}) Tick(form, column, true);
  SetItemState(form, ItemOfColumn(form, 4), LVIS_SELECTED | LVIS_FOCUSED,
               LVIS_SELECTED | LVIS_FOCUSED);
  Press(form, kColumnUp);
  Choose(form, kDelimiter, 1);  // ";"
  Type(form, kMissingCode, L"N A");
  Type(form, kOutputName, L"form extract.txt");
  Press(form, kSave);
  Await("the save", 60, [&] { return StartsWith(form.Status(), L"Saved "); });
  std::printf("%s\n", Narrow(TextOf(form.Item(kColumnText))).c_str());
}

void Refused(Form& form) {
  Type(form, kOutputName, L"Morvela_2009_data.xls");
  std::wstring found;
  Await("the check's finding", 120, [&] {
    for (const std::wstring& row : Findings(form)) {
      if (row.find(L"this name is used") != std::wstring::npos) found = row;
    }
    return !found.empty();
  });
  AwaitCheck(form);
  for (const std::wstring& row : Findings(form)) std::printf("%s\n", Narrow(row).c_str());
  std::printf("column 20: %s\n", Narrow(NameOfColumn(form, 20)).c_str());
  if (!::IsWindowVisible(form.Item(kErrorMark + 5))) Fail("the output name is not marked");
}

// A save that fails (the script made the control file read-only): the
// status says why, and the file is as it was.
void FailedSave(Form& form) {
  Type(form, kOutputName, L"other.txt");
  Press(form, kSave);
  std::wstring status;
  Await("the refused save", 60, [&] {
    status = form.Status();
    return StartsWith(status, L"Not saved:");
  });
  std::printf("%s\n", Narrow(status).c_str());
}

// A control file that Save mends: the list as the form opens it, then
// Save, and what the status says.
void Mended(Form& form) {
  for (const std::wstring& row : Findings(form)) std::printf("%s\n", Narrow(row).c_str());
  Press(form, kSave);
  Await("the save", 60, [&] { return StartsWith(form.Status(), L"Saved "); });
  AwaitCheck(form);
  std::printf("%s\n", Narrow(form.Status()).c_str());
  for (const std::wstring& row : Findings(form)) std::printf("%s\n", Narrow(row).c_str());
}

// Whether the list says that a launcher that the form started is going.
bool LauncherGoing(const Form& form) {
  for (const std::wstring& row : Findings(form)) {
    if (StartsWith(row, L"A run or a summary is going in its own window")) return true;
  }
  return false;
}

// Save and run: the launcher in a console of its own, while which Save and
// the launchers are off and edits start no check; the form checks again
// once it has ended.
void SaveAndRun(Form& form) {
  Type(form, kOutputName, L"run extract.txt");
  Press(form, kSaveAndRun);
  auto isGoing = [&] { return LauncherGoing(form); };
  Await("the start of the launcher", 60, isGoing);
  for (int id : {kSave, kSaveAndRun, kSummary}) {
    if (::IsWindowEnabled(form.Item(id))) Fail("a button is on while the launcher runs");
  }
  // Edits while it runs, each of which would start a check a moment later,
  // and one of the first day, whose year names the columns.
  SetDay(form, kFirstDay, 2010, 1, 1);
  auto deadline = Clock::now() + std::chrono::seconds(120);
  for (int edit = 0; isGoing(); ++edit) {
    if (Clock::now() > deadline) Fail("waited in vain for the end of the launcher");
    Type(form, kMissingCode, edit % 2 == 0 ? L"-" : L"?");
    // Longer than the form's delay after an edit, so that each edit would
    // start a check.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  }
  for (int id : {kSave, kSaveAndRun, kSummary}) {
    if (!::IsWindowEnabled(form.Item(id))) Fail("a button stays off after the launcher");
  }
  AwaitCheck(form);
  std::printf("%s\n", Narrow(form.Status()).c_str());
  std::printf("%s\n", Narrow(TextOf(form.Item(kColumnNote))).c_str());
}

// The event by which the driver lets the stand-in launcher of the case
// "waiting" end.
const wchar_t* const kLauncherMayEnd = L"Local\\VantrimoleksFormDriverLauncherMayEnd";

// Save and run with a stand-in launcher that stays until the driver lets it
// end: a first day of another year and a name that the check refuses, set
// while it runs, read no header and start no check
// however long the form waits (the script sees that no file of the folder is
// opened meanwhile), and its finding is listed once the launcher has ended.
void Waiting(Form& form) {
  HANDLE mayEnd = ::CreateEventW(nullptr, TRUE, FALSE, kLauncherMayEnd);
  if (mayEnd == nullptr) Fail("no event for the launcher");
  Type(form, kOutputName, L"waiting extract.txt");
  Press(form, kSaveAndRun);
  auto isGoing = [&] { return LauncherGoing(form); };
  Await("the start of the launcher", 60, isGoing);
  // The launcher's mark that it runs, which begins what the script watches.
  Await("the launcher's mark", 120,
        [] { return ::GetFileAttributesW(L"launcher-began.txt") != INVALID_FILE_ATTRIBUTES; });
  // A first day of another year, whose header names the columns, and the
  // refused name.
  SetDay(form, kFirstDay, 2010, 1, 1);
  Type(form, kOutputName, L"Morvela_2009_data.xls");
  std::vector<std::wstring> shown = Findings(form);
  // Five times the form's delay after an edit: a check that the edit
  // started would have begun by then.
  auto until = Clock::now() + std::chrono::seconds(3);
  while (Clock::now() < until) {
    if (Findings(form) != shown) Fail("the list changed while the launcher runs");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!isGoing()) Fail("the launcher ended before the driver let it");
  step = "letting the launcher end";
  ::SetEvent(mayEnd);
  Await("the end of the launcher", 120, [&] { return !isGoing(); });
  Await("the check's finding", 120, [&] {
    for (const std::wstring& row : Findings(form)) {
      if (row.find(L"this name is used") != std::wstring::npos) return true;
    }
    return false;
  });
  ::CloseHandle(mayEnd);
  for (const std::wstring& row : Findings(form)) std::printf("%s\n", Narrow(row).c_str());
  std::printf("%s\n", Narrow(TextOf(form.Item(kColumnNote))).c_str());
}

// The stand-in launcher's wait until the driver lets it end, at most five
// minutes; it fails at once where the driver made no event.
int AwaitEnd() {
  HANDLE mayEnd = ::OpenEventW(SYNCHRONIZE, FALSE, kLauncherMayEnd);
  if (mayEnd == nullptr) return 1;
  DWORD waited = ::WaitForSingleObject(mayEnd, 300000);
  ::CloseHandle(mayEnd);
  return waited == WAIT_OBJECT_0 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 2 && std::wstring(argv[1]) == L"await-end") return AwaitEnd();
  if (argc != 4) {
    Fail("usage: form_driver FORM.EXE fields|refused|failedsave|mended|run|waiting PICTURE.png");
  }
  // Below the script's deadline for a case, so that a case that hangs
  // anywhere still says where.
  HANDLE watchdog = ::CreateThread(
      nullptr, 0,
      [](LPVOID) -> DWORD {
        ::Sleep(kCaseSeconds * 1000);
        Fail("the case has not ended after " + std::to_string(kCaseSeconds) + " s");
      },
      nullptr, 0, nullptr);
  if (watchdog == nullptr) Fail("no watchdog");
  std::wstring which = argv[2];
  Form form = Start(argv[1]);
  if (which == L"fields") {
    Fields(form);
  } else if (which == L"refused") {
    Refused(form);
  } else if (which == L"failedsave") {
    FailedSave(form);
  } else if (which == L"mended") {
    Mended(form);
  } else if (which == L"run") {
    SaveAndRun(form);
  } else if (which == L"waiting") {
    Waiting(form);
  } else {
    Fail("unknown case");
  }
  KeepPicture(form, Narrow(argv[3]));
  Close(form);
  return 0;
}
