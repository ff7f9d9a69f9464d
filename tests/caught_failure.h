// The failure a call raised, for the tests of the rooms whose code raises
// one (textio/ and above).
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "textio/io_error.h"

// Runs `call` and gives the failure it raised; when it raised none, a test
// failure is recorded and the failure given has number 0.
inline IoFailure CaughtFailure(const std::function<void()>& call) {
  try {
    call();
  } catch (const IoFailure& failure) {
    return failure;
  }
  ADD_FAILURE() << "no failure was raised";
  return IoFailure{};
}
