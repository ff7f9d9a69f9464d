// Reading and checking the control file.
#pragma once

#include <optional>
#include <string_view>

#include "control/settings.h"
#include "textio/files.h"

// The value of a control line: the text after its first colon, or the whole
// line when it has none; at most 999 bytes.
std::string_view ControlValue(std::string_view line);

// Reads "Vantrimoleks.ini" of `files` and returns its six checked control
// lines. When
// the file is missing, writes the example file instead and returns nothing.
// Each control line is checked as soon as it is read; the first problem
// stops the run with that line as read (ControlFileStop). A day must be 8
// bytes within the period the data cover, its first four decimal digits. The
// output name must not name an existing file. The column list is expanded
// only after the control file is closed. Lines are kept whole, up to the
// line reader's cap.
std::optional<ExtractionSettings> ReadControlFile(FileSystem& files);
