/*
 * Turns error numbers into the words of the failure report and throws the failure that carries a
 * number there. ErrorKind and ErrorMessage look the number up in one table through FindNumber, and
 * each has its own fallback for a number without a row; FailureHeadline joins the two.
 * RaiseIoFailure does not consult the table, so a number can be raised whether it has a row or
 * not.
 */
#include "textio/io_error.h"

#include <cstdio>

#include "textio/shown_text.h"

namespace {

struct NumberText {
  int number;
  const char* kind;
  const char* message;
};

// Input and output errors, then the run-time errors that share the numbers.
constexpr NumberText kKnownNumbers[] = {
    {2, "EInOutError", "File not found"},
    {3, "EInOutError", "Invalid filename"},
    {4, "EInOutError", "Too many open files"},
    {5, "EInOutError", "Access denied"},
    {6, "EInOutError", "Invalid file handle"},
    {100, "EInOutError", "Read past end of file"},
    {101, "EInOutError", "Disk Full"},
    {102, "EInOutError", "File not assigned"},
    {103, "EInOutError", "File not open"},
    {105, "EInOutError", "File not open for output"},
    {106, "EInOutError", "Invalid input"},
    {1, "EInOutError", "Invalid function number"},
    {200, "EDivByZero", "Division by zero"},
    {201, "ERangeError", "Range check error"},
    {203, "EOutOfMemory", "Out of memory"},
    {204, "EInvalidPointer", "Invalid pointer operation"},
    {205, "EOverflow", "Floating point overflow"},
    {206, "EUnderflow", "Floating point underflow"},
    {207, "EInvalidOp", "Invalid floating point operation"},
    {211, "EAbstractError", "Abstract method called"},
    {212, "EExternalException", "External exception"},
    {214, "EBusError", "Bus error"},
    {215, "EIntOverflow", "Arithmetic overflow"},
    {216, "EAccessViolation", "Access violation"},
    {217, "EControlC", "Control-C hit"},
    {218, "EPrivilege", "Privileged instruction"},
    {219, "EInvalidCast", "Invalid type cast"},
    {220, "EVariantError", "Invalid variant type cast"},
    {221, "EVariantError", "Invalid variant operation"},
    {222, "EVariantError", "No variant method call dispatcher"},
    {223, "EVariantError", "Cannot create variant array"},
    {224, "EVariantError", "Variant does not contain an array"},
    {225, "EVariantError", "Variant array bounds error"},
    {227, "EAssertionFailed", "Assertion failed"},
    {228, "EIntfCastError", "Interface not supported"},
    {229, "ESafecallException", "Safecall exception"},
    {231, "EStackCorrupted", "Exception stack corrupted"},
    {232, "ENoThreadSupport", "Threads not supported"},
    {233, "ENoWideStringSupport", "Wide strings not supported"},
    {234, "EInterfaceError", "Interface method not implemented"},
};

// Scans from the front, since the rows are not in numeric order (1 stands after 106); null means
// the number has no row, which both callers must handle.
const NumberText* FindNumber(int number) {
  for (const NumberText& known : kKnownNumbers) {
    if (known.number == number) return &known;
  }
  return nullptr;
}

}  // namespace

// Must stay out of line: the return address read below is then the point in the calling code just
// after this call, whereas inlined it would belong to a function further up.
[[gnu::noinline]] void RaiseIoFailure(int number, std::string operation, CallSite caller) {
  IoFailure failure;
  failure.number = number;
  failure.address = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  failure.operation = std::move(operation);
  failure.function = caller.function;
  failure.line = caller.line;
  failure.file = caller.file;
  throw failure;
}

std::string QuotedName(const std::string& name) { return "\"" + Outside(name) + "\""; }

std::string ErrorKind(int number) {
  const NumberText* known = FindNumber(number);
  return known != nullptr ? known->kind : "Exception";
}

std::string ErrorMessage(int number) {
  const NumberText* known = FindNumber(number);
  if (known != nullptr) return known->message;
  // Room for any 32-bit int: sign, ten digits and the closing zero take 12.
  char digits[16];
  // Short numbers are padded with zeros to three digits: 7 gives 007, while 1450 keeps its four.
  std::snprintf(digits, sizeof digits, "%03d", number);
  return std::string("Unknown Run-Time error : ") + digits;
}

// For a number without a row, such as 7, this reads Exception : Unknown Run-Time error : 007.
std::string FailureHeadline(int number) { return ErrorKind(number) + " : " + ErrorMessage(number); }
