// The console dialogue that ends every run.
#pragma once

#include "control/control_stop.h"
#include "textio/io_error.h"

// Exit status after a failed input or output operation.
inline constexpr int kFailureExitStatus = 217;

// Reads standard input up to and including the next line end and discards
// it. Returns at once at the end of standard input or at a byte 26.
void WaitForEnter();

// "Error in the ini-file: " + message, then the ENTER prompt.
void WriteControlFileStop(const ControlFileStop& stop);

// The report of a failed operation: the address line, kind and message, the
// location lines and an empty line. A console that cannot take the report
// is left alone: there is nowhere else to tell.
void WriteFailureReport(const IoFailure& failure);
