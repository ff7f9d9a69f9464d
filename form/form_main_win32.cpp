// Vantrimoleks-form.exe: the form's window class and its message loop.
//
// As Microsoft's documentation asks of a desktop program: wide calls
// throughout; keyboard navigation by IsDialogMessageW (TAB order is the
// order of creation, access keys from the labels, Enter for the default
// button through DM_GETDEFID, Esc as IDCANCEL); each control's accessible
// name from the static label created right before it; the message font at
// the window's DPI, laid out again on WM_DPICHANGED (per-monitor awareness
// v2 and common controls 6 come from the manifest).
#include "form/form_controls.h"
#include "form/form_window_win32.h"
#include "form/window_layout_win32.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  INITCOMMONCONTROLSEX controls{sizeof controls,
                                ICC_DATE_CLASSES | ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
  WNDCLASSEXW type{};
  type.cbSize = sizeof type;
  type.lpfnWndProc = form_window::WindowProcedure;
  type.cbWndExtra = DLGWINDOWEXTRA;
  type.hInstance = instance;
  type.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
  type.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  type.lpszClassName = form_controls::kWindowClass;
  if (::RegisterClassExW(&type) == 0) return 1;
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  HWND window = ::CreateWindowExW(WS_EX_CONTROLPARENT, form_controls::kWindowClass,
                                  L"Vantrimoleks form", style, CW_USEDEFAULT, CW_USEDEFAULT, 100,
                                  100, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  form_window::SizeForControls(window, style, WS_EX_CONTROLPARENT);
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
