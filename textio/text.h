// Byte-wise text helpers. Text is a string of bytes; no character set.
#pragma once

#include <string_view>

// True for the decimal digits, the bytes '0' to '9'.
constexpr bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Removes every byte with a code from 0 to 32 from both ends.
std::string_view Trim(std::string_view text);

// Compares byte by byte, bytes taken as 0 to 255; a prefix sorts first.
// Negative, zero or positive, like memcmp.
int CompareText(std::string_view left, std::string_view right);
