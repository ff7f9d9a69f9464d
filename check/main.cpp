// vantrimoleks-check: shows what a run of Vantrimoleks in the working folder
// would do, and warns where the control file is read otherwise than most
// likely meant. It creates and changes no file. Arguments are ignored.
#include "check/check_run.h"
#include "platform/standard_streams.h"

int main() {
  platform::PrepareProcess();
  return RunCheck();
}
