#include "app/run_sequence.h"

#include <new>
#include <optional>
#include <string>

#include "app/console_dialogue.h"
#include "control/control_reader.h"
#include "extract/yearly_walk.h"
#include "textio/console.h"
#include "textio/disk_files.h"

namespace {

// The run up to its wait for ENTER: a new example control file, a stop over
// the control file, or an extraction and its count of hours.
void ExtractAndReport(FileSystem& files) {
  std::optional<ExtractionSettings> settings = ReadControlFile(files);
  if (!settings) {
    WriteTemplateNotice();
    return;
  }
  WriteConsole("Running, please wait a little...");
  std::int32_t hoursExtracted = RunExtraction(*settings, files);
  WriteConsole("Extracted " + std::to_string(hoursExtracted) + " hours of data, press ENTER!");
}

void ReportFailure(int number, const char* operation) {
  IoFailure failure;
  failure.number = number;
  failure.operation = operation;
  failure.function = "RunProgram";
  WriteFailureReport(failure);
}

}  // namespace

int RunProgram() {
  // Two levels: a stop over the control file goes on to the wait for ENTER
  // and 0, while a failure anywhere, also in showing the stop or in the
  // wait, gives the report and 217.
  try {
    try {
      DiskFiles files;  // the one file system of the run
      ExtractAndReport(files);
    } catch (const ControlFileStop& stop) {
      WriteControlFileStop(stop);
    }
    WaitForEnter();
    return 0;
  } catch (const IoFailure& failure) {
    WriteFailureReport(failure);
  } catch (const std::bad_alloc&) {
    ReportFailure(kOutOfMemory, "allocating memory");
  } catch (...) {
    ReportFailure(kExternalException, "running the program");
  }
  return kFailureExitStatus;
}
