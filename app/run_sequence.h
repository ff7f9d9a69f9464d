// The order of a run, from the control file to the closing wait for ENTER.
#pragma once

// Reads the control file, extracts, reports the hours extracted and waits for
// ENTER. Every orderly end (a result, a stop over the control file, the
// example file written) returns 0 after the wait; a failed input or output
// operation writes the failure report and returns 217 without waiting.
int RunProgram();
