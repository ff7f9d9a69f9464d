// A launcher started in a console window of its own, which the form waits
// for: "Save and run" and "Summary" start Vantrimoleks.cmd and
// Vantrimoleks-summary.cmd this way.
#pragma once

#include <memory>
#include <string>

namespace platform {

class ConsoleProcess {
 public:
  virtual ~ConsoleProcess() = default;
  // True once the process has ended (its window closed).
  virtual bool HasEnded() = 0;
};

// Starts the script `script` of the folder `folder` in a console window of
// its own, with `folder` as its working folder: on Windows cmd.exe of the
// system folder runs ".\<script>" (the full path where the folder is a
// share, which cmd cannot take as its working folder), so that no name of a
// folder passes through cmd's command line; on POSIX /bin/sh runs it. Gives
// nothing and the error number when it cannot be started.
std::unique_ptr<ConsoleProcess> StartInConsole(const std::string& folder, const std::string& script,
                                               int& number);

}  // namespace platform
