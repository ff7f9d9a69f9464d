// The stop over the content of the control file. It unwinds to the entry
// point, which shows the message, waits for ENTER and ends with status 0.
#pragma once

#include <string>
#include <string_view>

// A problem with the content of the control file.
struct ControlFileStop {
  std::string message;  // shown after "Error in the ini-file: "
  std::string note;     // a line shown after that one, or none when empty
};

// The note of the stop over a taken output name when another program holds
// that file, most likely a run that still writes it: deleting the old file,
// as the stop's message says, would destroy that run's work.
inline constexpr std::string_view kOutputHeldNote =
    "    (the file is open in another program, perhaps a run that is still writing it: wait for "
    "it to end)";

// The console line of a stop: "Error in the ini-file: " + message.
std::string ControlStopLine(std::string_view message);

// Ends the run: "Error in the ini-file: " + message, then the ENTER prompt.
// Files still open are closed by their owners on the way out.
[[noreturn]] void StopWithControlFileError(std::string message);
// The same with `note` on a line of its own between the two.
[[noreturn]] void StopWithControlFileError(std::string message, std::string note);
