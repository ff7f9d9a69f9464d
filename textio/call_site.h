// Where a function was called from, taken as a default argument so that a
// failed operation can name the code that asked for it. Compiler builtins
// rather than std::source_location, whose function_name() is the whole
// signature on GCC and would change the report's "called from" line.
#pragma once

struct CallSite {
  const char* file;
  const char* function;
  unsigned line;

  // The caller's place when used as a default argument.
  static constexpr CallSite Here(const char* file = __builtin_FILE(),
                                 const char* function = __builtin_FUNCTION(),
                                 unsigned line = __builtin_LINE()) {
    return CallSite{file, function, line};
  }
};
