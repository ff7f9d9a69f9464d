// The control file's name and the example control file written when it is
// missing.
#pragma once

#include <string_view>

#include "textio/files.h"

inline constexpr std::string_view kControlFileName = "Vantrimoleks.ini";

// True for a marker line, which the control lines follow: one whose first
// three bytes are "===".
constexpr bool IsMarkerLine(std::string_view line) { return line.substr(0, 3) == "==="; }

// The label of control line `index` (0 to 5) in the example file: its text
// before the colon, without the blanks around it.
std::string_view ExampleControlLabel(int index);

// Creates the example control file in `files`, never replacing anything.
// Its sample values make a working run once the data files are there.
void WriteControlFileTemplate(FileSystem& files);
