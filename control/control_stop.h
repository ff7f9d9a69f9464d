// The stop over the content of the control file. It unwinds to the entry
// point, which shows the message, waits for ENTER and ends with status 0.
#pragma once

#include <string>
#include <string_view>

// A problem with the content of the control file.
struct ControlFileStop {
  std::string message;  // shown after "Error in the ini-file: "
};

// The console line of a stop: "Error in the ini-file: " + message.
std::string ControlStopLine(std::string_view message);

// Ends the run: "Error in the ini-file: " + message, then the ENTER prompt.
// Files still open are closed by their owners on the way out.
[[noreturn]] void StopWithControlFileError(std::string message);
