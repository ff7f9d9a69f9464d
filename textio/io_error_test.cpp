#include "textio/io_error.h"

#include <gtest/gtest.h>

TEST(ErrorNumbers, SelectKindAndMessage) {
  struct Case {
    int number;
    const char* kind;
    const char* message;
  } cases[] = {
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
      {15, "Exception", "Unknown Run-Time error : 015"},
      {104, "Exception", "Unknown Run-Time error : 104"},
      {123, "Exception", "Unknown Run-Time error : 123"},
      {7, "Exception", "Unknown Run-Time error : 007"},
      {1450, "Exception", "Unknown Run-Time error : 1450"},
      {206, "EUnderflow", "Floating point underflow"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorKind(c.number), c.kind) << c.number;
    EXPECT_EQ(ErrorMessage(c.number), c.message) << c.number;
  }
}

TEST(RaiseIoFailure, CarriesNumberOperationAndCaller) {
  try {
    RaiseIoFailure(5, "opening \"x\" for reading", CallSite::Here());
    FAIL();
  } catch (const IoFailure& failure) {
    EXPECT_EQ(failure.number, 5);
    EXPECT_EQ(failure.operation, "opening \"x\" for reading");
    EXPECT_EQ(failure.function, "TestBody");
    EXPECT_EQ(failure.file, "textio/io_error_test.cpp");
    EXPECT_EQ(failure.line, 37u);
    EXPECT_NE(failure.address, 0u);
  }
}
