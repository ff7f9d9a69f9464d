// The two ways the control side ends a run early. Both unwind to the entry
// point, which shows what is needed, waits for ENTER and ends with status 0.
#pragma once

#include <string>

// A problem with the content of the control file.
struct ControlFileStop {
  std::string message;  // shown after "Error in the ini-file: "
};

// The example control file was written because none was found; its notice
// is already on the console.
struct TemplateWritten {};

// Ends the run: "Error in the ini-file: " + message, then the ENTER prompt.
// Files still open are closed by their owners on the way out.
[[noreturn]] void StopWithControlFileError(std::string message);
