/*
 * Stops the run by throwing the message wrapped in a ControlFileStop.
 */
#include "control/control_stop.h"

void StopWithControlFileError(std::string message) { throw ControlFileStop{std::move(message)}; }
