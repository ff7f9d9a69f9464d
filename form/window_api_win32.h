// The window API as the form's window and its test driver take it: the wide
// form of every macro (the common controls' too), the common controls, and
// no macros min and max. Included before any other header of Windows.
#pragma once

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#define UNICODE
#define _UNICODE
#include <windows.h>
// clang-format off
#include <commctrl.h>
// clang-format on
