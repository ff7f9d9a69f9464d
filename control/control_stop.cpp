/*
 * Both overloads throw the same type for the entry point to catch; without a note argument the
 * note stays empty.
 */
#include "control/control_stop.h"

std::string ControlStopLine(std::string_view message) {
  return "Error in the ini-file: " + std::string(message);
}

void StopWithControlFileError(std::string message) {
  throw ControlFileStop{std::move(message), {}};
}

void StopWithControlFileError(std::string message, std::string note) {
  throw ControlFileStop{std::move(message), std::move(note)};
}
