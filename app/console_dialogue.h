// The console dialogue that ends every run: the wait for ENTER, the notice
// of a new example control file, the control-file stop and the failure
// report.
#pragma once

#include "control/control_stop.h"
#include "textio/io_error.h"

// Exit status after a failed input or output operation.
inline constexpr int kFailureExitStatus = 217;

// The notice that the example control file was written.
void WriteTemplateNotice();

// "Error in the ini-file: " + message, its note if it has one, then the
// ENTER prompt.
void WriteControlFileStop(const ControlFileStop& stop);

// The report of a failed operation: the address line, kind and message, the
// location lines and an empty line. A console that cannot take the report
// is left alone: there is nowhere else to tell.
void WriteFailureReport(const IoFailure& failure);
