// The control file's name and the example control file written when it is
// missing.
#pragma once

#include <span>
#include <string_view>

#include "textio/files.h"

inline constexpr std::string_view kControlFileName = "Vantrimoleks.ini";

// The lines of the example control file, in order, without line ends.
std::span<const std::string_view> ControlTemplateLines();

// Creates the example control file in `files`, never replacing anything.
// Its sample values make a working run once the data files are there.
void WriteControlFileTemplate(FileSystem& files);
