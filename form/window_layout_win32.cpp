// The DPI functions of Windows 10 are looked up, so that the program starts
// on Windows 7 as well; without them the message font of the system's DPI
// is scaled to the window's.
#include "form/window_layout_win32.h"

#include "control/control_reader.h"
#include "form/form_controls.h"
#include "textio/data_layout.h"

namespace form_window {

namespace {

using namespace form_controls;

// The DPI functions of Windows 10 version 1607 and later, where there are.
struct DpiFunctions {
  // Each pointer stays null where user32.dll lacks the function, and each is tested before its
  // call, so the fallbacks are chosen one by one.
  UINT(WINAPI* dpiForWindow)(HWND) = nullptr;
  BOOL(WINAPI* parametersForDpi)(UINT, UINT, PVOID, UINT, UINT) = nullptr;
  BOOL(WINAPI* adjustForDpi)(LPRECT, DWORD, BOOL, DWORD, UINT) = nullptr;
};

// A function of user32.dll by its name, or null.
template <typename Function>
void LookUp(HMODULE user, const char* name, Function& function) {
  // A module that was not found gives null too, so the caller sees one case: no function.
  FARPROC found = user != nullptr ? ::GetProcAddress(user, name) : nullptr;
  // The step through void (*)() is the form of cast between unlike function pointers that GCC
  // accepts without a warning.
  function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

const DpiFunctions& Dpi() {
  // The lookup runs once, on the first call; later calls read the stored pointers.
  // GetModuleHandleW takes no reference on the library, so nothing is freed.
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

int ScreenDpi() {
  HDC screen = ::GetDC(nullptr);
  int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return dpi;
}

// The message font of the system at `dpi`.
HFONT MessageFont(UINT dpi) {
  NONCLIENTMETRICSW metrics{};
  // The system reads cbSize to know which form of the structure it is given, so it is set before
  // either call.
  metrics.cbSize = sizeof metrics;
  // This form answers for the DPI asked, so its font is used unscaled; a failed call goes on to
  // the older way below.
  if (Dpi().parametersForDpi != nullptr &&
      Dpi().parametersForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
    return ::CreateFontIndirectW(&metrics.lfMessageFont);
  }
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  // The height came for the screen's DPI. It is negative when it means the height of the
  // characters, and MulDiv keeps the sign: -12 at 96 becomes -18 for a window at 144.
  metrics.lfMessageFont.lfHeight =
      ::MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi), ScreenDpi());
  return ::CreateFontIndirectW(&metrics.lfMessageFont);
}

// Where each control stands, in pixels at 96 DPI: x, y, width, height.
struct Place {
  int id;
  // For the drop-down box kDelimiter the height of 200 takes in the opened list; the closed field
  // is only as high as its font needs. That is why it may reach over the rows below.
  int x, y, width, height;
};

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
// The widest rows end at 668 and the buttons at 698 + 28 = 726, which leaves a margin of 12 at the
// right and at the bottom. A control moved past these needs a larger area here.
constexpr int kClientWidth = 680;
constexpr int kClientHeight = 738;

// The index is the label's identifier less kLabel, so the order must match the labels in kPlaces.
// The letter after & leads with ALT to the next control in the TAB order, which is why a label
// stands right before its own.
const wchar_t* const kLabels[] = {L"&First day:",    L"&Last day:",    L"C&olumns:",
                                  L"Column l&ist:",  L"&Delimiter:",   L"O&ther:",
                                  L"&Missing code:", L"Output &file:", L"Fi&ndings of the check:"};

const wchar_t* ButtonText(int id) {
  return id == kSave         ? L"&Save"
         : id == kSaveAndRun ? L"Save and &run"
         : id == kSummary    ? L"Su&mmary"
         : id == kClose      ? L"Close"
         : id == kColumnUp   ? L"&Up"
                             : L"Do&wn";
}

// The class, style and text of the control of `id`.
struct Kind {
  // The defaults make a visible static text; KindOf changes only what differs from it.
  const wchar_t* type = WC_STATICW;
  DWORD style = WS_CHILD | WS_VISIBLE;
  DWORD extended = 0;
  const wchar_t* text = L"";
};

Kind KindOf(int id) {
  Kind kind;
  // Labels are told by their number alone, so other identifiers must stay below kLabel, and each
  // label needs an entry in kLabels.
  if (id >= kLabel) {
    kind.text = kLabels[id - kLabel];
  } else if (id == kFirstDay || id == kLastDay) {
    kind.type = DATETIMEPICK_CLASSW;
    // DTS_SHOWNONE gives the picker a check box, so that it can also stand for no date.
    kind.style |= WS_TABSTOP | DTS_SHORTDATEFORMAT | DTS_SHOWNONE;
  } else if (id == kColumnList) {
    kind.type = WC_LISTVIEWW;
    // LVS_SHOWSELALWAYS keeps the chosen row marked while the focus is elsewhere, as on the Up and
    // Down buttons.
    kind.style |= WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;
    kind.extended = WS_EX_CLIENTEDGE;
  } else if (id == kColumnText || id == kOtherDelimiter || id == kMissingCode ||
             id == kOutputName) {
    kind.type = WC_EDITW;
    kind.style |= WS_TABSTOP | ES_AUTOHSCROLL;
    kind.extended = WS_EX_CLIENTEDGE;
  } else if (id == kDelimiter) {
    kind.type = WC_COMBOBOXW;
    kind.style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  } else if (id == kFindings) {
    kind.type = WC_LISTBOXW;
    // Without LBS_NOINTEGRALHEIGHT the box would shrink to whole rows and miss the height given in
    // kPlaces.
    kind.style |= WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY;
    kind.extended = WS_EX_CLIENTEDGE;
  } else if (id == kSave || id == kSaveAndRun || id == kSummary || id == kClose ||
             id == kColumnUp || id == kColumnDown) {
    kind.type = WC_BUTTONW;
    kind.style |= WS_TABSTOP | (id == kSave ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    kind.text = ButtonText(id);
  } else if (id >= kErrorMark && id < static_cast<int>(kErrorMark) + kControlLineCount) {
    kind.text = L"Error: see below";
    // The mark is created hidden with its text already in it, so showing the window is enough to
    // report an error.
    kind.style &= ~WS_VISIBLE;
  } else {
    // The remaining texts show & as it is, where a label needs it to mark its letter; a text too
    // long for its place ends in dots.
    kind.style |= SS_NOPREFIX | SS_ENDELLIPSIS;
  }
  return kind;
}

// The fixed entries: the columns of the list, the days of the data for the
// date pickers, the delimiter's choices.
void FillControls(HWND window) {
  HWND list = ::GetDlgItem(window, kColumnList);
  ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  // The field is not const because the same structure also serves for reading a column; inserting
  // only reads the text.
  column.pszText = const_cast<wchar_t*>(L"No.");
  // The widths here are first values: LayOut sets both columns again, scaled to the DPI.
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
  for (int id : {kFirstDay, kLastDay}) {
    DateTime_SetRange(::GetDlgItem(window, id), GDTR_MIN | GDTR_MAX, range);
  }
  HWND choice = ::GetDlgItem(window, kDelimiter);
  // The box does not sort, so an entry's index is its place in this list: TAB is 0 and "another
  // byte:" is 5.
  for (const wchar_t* entry :
       {L"TAB", L"; (semicolon)", L", (comma)", L"blank", L"| (bar)", L"another byte:"}) {
    ::SendMessageW(choice, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
  }
  ::SendMessageW(::GetDlgItem(window, kOtherDelimiter), EM_SETLIMITTEXT, 2, 0);
}

}  // namespace

UINT DpiOf(HWND window) {
  if (Dpi().dpiForWindow != nullptr) return Dpi().dpiForWindow(window);
  return static_cast<UINT>(ScreenDpi());
}

void CreateControls(HWND window) {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  for (const Place& place : kPlaces) {
    // The size of 10 by 10 is a placeholder until LayOut. The identifier goes in the menu
    // argument, by which GetDlgItem finds the child later.
    Kind kind = KindOf(place.id);
    ::CreateWindowExW(kind.extended, kind.type, kind.text, kind.style, 0, 0, 10, 10, window,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(place.id)), instance, nullptr);
  }
  // Only now, since the filling looks the controls up by their identifiers.
  FillControls(window);
}

HFONT LayOut(HWND window, UINT dpi) {
  HFONT font = MessageFont(dpi);
  // MulDiv rounds to the nearest pixel: 15 at a DPI of 120 gives 18.75, so 19.
  auto scale = [&](int pixels) { return ::MulDiv(pixels, static_cast<int>(dpi), 96); };
  // SWP_NOZORDER matters here: the TAB order is the order of the children in the window, and
  // without the flag the null before the position would move each control to the top in turn.
  for (const Place& place : kPlaces) {
    HWND item = ::GetDlgItem(window, place.id);
    ::SetWindowPos(item, nullptr, scale(place.x), scale(place.y), scale(place.width),
                   scale(place.height), SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessageW(item, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  // The calendar that drops down from a picker has a font of its own, which WM_SETFONT does not
  // set.
  for (int id : {kFirstDay, kLastDay}) {
    ::SendMessageW(::GetDlgItem(window, id), DTM_SETMCFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  // Column widths do not follow the control's size. Together they take 380 of the list's 410
  // pixels, which leaves room for the frame and a scroll bar.
  ListView_SetColumnWidth(::GetDlgItem(window, kColumnList), 0, scale(50));
  ListView_SetColumnWidth(::GetDlgItem(window, kColumnList), 1, scale(330));
  return font;
}

void SizeForControls(HWND window, DWORD style, DWORD extended) {
  UINT dpi = DpiOf(window);
  // The rectangle starts as the client area alone, 1020 by 1107 at a DPI of 144. The adjustment
  // moves its edges outwards, left and top below zero, so the outer size is the difference of the
  // edges.
  RECT frame{0, 0, ::MulDiv(kClientWidth, static_cast<int>(dpi), 96),
             ::MulDiv(kClientHeight, static_cast<int>(dpi), 96)};
  if (Dpi().adjustForDpi != nullptr) {
    Dpi().adjustForDpi(&frame, style, FALSE, extended, dpi);
  } else {
    ::AdjustWindowRectEx(&frame, style, FALSE, extended);
  }
  ::SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
}

}  // namespace form_window
