// vantrimoleks-check: shows what a run of Vantrimoleks in the working folder
// would do, and warns where the control file is read otherwise than most
// likely meant. It creates and changes no file. It takes the options of
// check/options.h; anything else gives the usage and status 2.
#include "check/check_run.h"
#include "check/options.h"
#include "check/report.h"
#include "platform/arguments.h"
#include "platform/standard_streams.h"
#include "textio/console.h"

int main(int argc, char** argv) {
  platform::PrepareProcess();
  CheckOptions options;
  std::string problem;
  if (!ReadCheckOptions(platform::CommandLineArguments(argc, argv), options, problem)) {
    const std::string text = UsageErrorText(problem);
    platform::WriteStandardError(text.data(), text.size());
    return kCheckErrors;
  }
  if (options.help || options.version) {
    try {
      if (options.version) WriteConsoleLine(CheckVersionLine());
      if (options.help) {
        for (const std::string& line : CheckUsage()) WriteConsoleLine(line);
      }
    } catch (...) {
      return kCheckErrors;  // the console cannot take the text
    }
    return kCheckClean;
  }
  return RunCheck(options);
}
