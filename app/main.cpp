// Vantrimoleks: cuts a sub-table out of the yearly data files, as the control
// file "Vantrimoleks.ini" in the working directory describes. Command-line
// arguments are ignored.
#include "app/run_sequence.h"
#include "platform/standard_streams.h"

int main() {
  platform::PrepareProcess();
  return RunProgram();
}
