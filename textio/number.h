// Conversion of text to integers, as used for column numbers, years and the
// parts of a date.
//
// Rules shared by both forms: leading spaces and TABs are skipped; one
// optional sign follows; then an optional radix prefix ("$", "x", "X", "0x",
// "0X" hexadecimal, "%" binary, "&" octal; decimal without one); then at
// least one digit of that radix, and digits run to the end of the text. A
// byte 0 ends the text (what follows is ignored). A text of 256 or more bytes
// fails whatever it holds. On failure the value is 0 and false is returned.
#pragma once

#include <cstdint>
#include <string_view>

// Signed 32-bit form. Decimal values must lie within -2147483648 to
// 2147483647; other radixes take up to 32 bits, read as two's complement.
bool ConvertSigned(std::string_view text, std::int32_t& value);

// Unsigned 32-bit form. A "-" sign fails, even before a zero.
bool ConvertUnsigned(std::string_view text, std::uint32_t& value);
