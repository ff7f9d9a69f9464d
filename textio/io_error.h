// The failure of an input or output operation, which carries its error
// number (platform/error_numbers.h) to the entry point, and the kinds and
// messages of the numbers.
#pragma once

#include <cstdint>
#include <string>

#include "platform/error_numbers.h"
#include "textio/call_site.h"

// A failed file or console operation. It is never handled by the program's
// logic: it unwinds to the entry point, which writes the failure report and
// ends with exit status 217.
struct IoFailure {
  int number = 0;              // error number, selects kind and message
  std::uintptr_t address = 0;  // code address of the failing operation
  std::string operation;       // what failed, e.g. opening "x" for reading
  std::string function;        // the function that called the operation
  std::uint_least32_t line = 0;
  std::string file;  // source file of that call
};

// Ends the run with an IoFailure for `number`. `caller` is where the failed
// operation was called from.
[[noreturn]] void RaiseIoFailure(int number, std::string operation, CallSite caller);

// A file name as the failure report shows it in an operation: in double
// quotes, marked as text from outside the program (shown_text.h), since it
// comes from the control file or from the system.
std::string QuotedName(const std::string& name);

// The kind of the failure report for an error number ("EInOutError", ...).
std::string ErrorKind(int number);
// The message of the failure report for an error number ("File not found").
std::string ErrorMessage(int number);
// The headline of the failure report: kind and message ("EInOutError : File
// not found").
std::string FailureHeadline(int number);
