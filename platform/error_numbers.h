// Error numbers of failed input and output operations, which select the
// failure report's kind and message, and the rule that turns a Windows
// system code into one. Every operation of the platform layer returns 0 or
// one of these numbers; errno and GetLastError never leave it.
#pragma once

#include <cstdint>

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

// The error number of a failed open or read from the Windows system code of
// the failure: codes 19 to 31 become 150 to 162; 32 (sharing violation), 145
// (folder not empty) and 183 (already exists) become 5; 112 (disk full)
// becomes 101; every other code stays. The POSIX side maps errno onto these
// codes first, so both report a failure alike.
int ErrorNumberOfSystemCode(std::uint32_t code);
