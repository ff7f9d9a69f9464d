#include "app/run_sequence.h"

#include <new>
#include <string>

#include "app/console_dialogue.h"
#include "control/control_reader.h"
#include "extract/yearly_walk.h"
#include "textio/console.h"

namespace {

constexpr int kOutOfMemory = 203;

void ExtractAndReport() {
  ExtractionSettings settings = ReadControlFile();
  WriteConsole("Running, please wait a little...");
  std::int32_t hoursExtracted = RunExtraction(settings);
  WriteConsole("Extracted " + std::to_string(hoursExtracted) + " hours of data, press ENTER!");
}

}  // namespace

int RunProgram() {
  try {
    try {
      ExtractAndReport();
    } catch (const ControlFileStop& stop) {
      WriteControlFileStop(stop);
    } catch (const TemplateWritten&) {
    }
    WaitForEnter();
    return 0;
  } catch (const IoFailure& failure) {
    WriteFailureReport(failure);
  } catch (const std::bad_alloc&) {
    IoFailure failure;
    failure.number = kOutOfMemory;
    failure.operation = "allocating memory";
    failure.function = "RunProgram";
    WriteFailureReport(failure);
  }
  return kFailureExitStatus;
}
