// Running the built program as a user would: in a folder of its own, with a
// given standard input, capturing its standard output and exit status.
#pragma once

#include <string>
#include <string_view>

struct ProgramRun {
  int status = -1;      // exit status, or 128 + signal when it was killed
  std::string console;  // everything written to standard output
};

struct RunOptions {
  std::string input;          // standard input, read from a file
  bool closedInput = false;   // start with standard input closed instead
  bool closedOutput = false;  // start with standard output closed
  bool brokenOutput = false;  // standard output a pipe nobody reads
  long fileSizeLimit = -1;    // bytes a file may grow to, as on a full disk
};

// The program under test: VANTRIMOLEKS_PROGRAM, else the build's own. When
// VANTRIMOLEKS_RUNNER is set (an emulator, say), it is run with the program
// as its argument.
ProgramRun RunProgramIn(const std::string& folder, const RunOptions& options = {});
