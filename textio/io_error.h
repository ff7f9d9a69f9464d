// Error numbers of failed input and output operations, their kinds and
// messages, and the failure that carries them to the entry point.
#pragma once

#include <cstdint>
#include <string>

#include "textio/call_site.h"

inline constexpr int kFileNotFound = 2;
inline constexpr int kInvalidFilename = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidFileHandle = 6;
inline constexpr int kDiskFull = 101;
inline constexpr int kInvalidInput = 106;
inline constexpr int kOutOfMemory = 203;
// An exception the program does not know ended the run.
inline constexpr int kExternalException = 212;

// A failed file or console operation. It is never handled by the program's
// logic: it unwinds to the entry point, which writes the failure report and
// ends with exit status 217.
struct IoFailure {
  int number = 0;              // error number, selects kind and message
  std::uintptr_t address = 0;  // code offset of the failing operation
  std::string operation;       // what failed, e.g. opening "x" for reading
  std::string function;        // the function that called the operation
  std::uint_least32_t line = 0;
  std::string file;  // source file of that call
};

// Ends the run with an IoFailure for `number`. `caller` is where the failed
// operation was called from.
[[noreturn]] void RaiseIoFailure(int number, std::string operation, CallSite caller);

// The error number of a failed open or read from the Windows system code of
// the failure: codes 19 to 31 become 150 to 162; 32 (sharing violation), 145
// (folder not empty) and 183 (already exists) become 5; 112 (disk full)
// becomes 101; every other code stays. The POSIX build maps errno onto these
// codes first, so both builds report a failure alike.
int ErrorNumberOfSystemCode(std::uint32_t code);

// A file name as the failure report shows it in an operation: in double quotes.
std::string QuotedName(const std::string& name);

// The kind of the failure report for an error number ("EInOutError", ...).
std::string ErrorKind(int number);
// The message of the failure report for an error number ("File not found").
std::string ErrorMessage(int number);
