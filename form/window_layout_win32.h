// The form's controls as they stand in its window: created in their TAB
// order, each label right before its control (which takes its accessible
// name from it), placed and given the system's message font at the
// window's DPI.
#pragma once

#include "form/window_api_win32.h"

namespace form_window {

// Labels have the identifiers 1000 and up, in the order of creation.
inline constexpr int kLabel = 1000;

// The DPI of `window`: GetDpiForWindow where Windows has it (10, version
// 1607), else the screen's.
UINT DpiOf(HWND window);

// Creates every control of the form in `window`, in the TAB order, with
// its label, style and fixed entries (the columns of the list, the range of
// the date pickers, the delimiter's choices); placed by LayOut.
void CreateControls(HWND window);

// Places every control of `window` for `dpi` and gives it the message font
// at that DPI, which it returns; the caller deletes it once the controls
// have another.
HFONT LayOut(HWND window, UINT dpi);

// Gives `window`, of `style` and `extended` style, the outer size whose
// client area holds the controls at its DPI.
void SizeForControls(HWND window, DWORD style, DWORD extended);

}  // namespace form_window
