// The stop over the control file that a call ended with, for the tests of
// the rooms whose code stops (control/ and above).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "control/control_stop.h"

// Runs `call` and gives the message of the control-file stop it ended with,
// or nothing when it returned.
inline std::optional<std::string> StopOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const ControlFileStop& stop) {
    return stop.message;
  }
  return std::nullopt;
}
