// The control file reader on whole files: every file gives either settings
// that keep every rule or a stop whose message is a fixed text or a line of
// the file.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "control/control_reader.h"
#include "control/control_stop.h"
#include "fuzz/fuzz_support.h"
#include "textio/io_error.h"

namespace {

bool IsFixedMessage(const std::string& message) {
  return message == "no === line in the ini-file" ||
         message == "this name is used, change name or delete the old file!" ||
         message == "illegal number in the variable list" ||
         message == "illegal subrange in the variable list";
}

bool IsLineOf(const std::string& message, const std::string& bytes) {
  for (const std::string& line : ReferenceLines(bytes)) {
    if (line == message) return true;
  }
  return message.empty();  // a line read past the end
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  EnterFuzzFolder(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream file("Vantrimoleks.ini", std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  try {
    ExtractionSettings s = ReadControlFile();
    if (s.firstDay.size() != 8 || s.lastDay.size() != 8) std::abort();
    if (s.firstDay < "20040101" || s.lastDay < s.firstDay || s.lastDay > "20141231") std::abort();
    if (s.outputName.empty() || s.outputName.size() > 255) std::abort();
    if (s.columnCount != static_cast<std::int32_t>(s.columns.size())) std::abort();
    if (s.columns.size() > 10000) std::abort();
  } catch (const ControlFileStop& stop) {
    if (!IsFixedMessage(stop.message) && !IsLineOf(stop.message, bytes)) std::abort();
  } catch (const IoFailure&) {
    std::abort();  // a readable control file never fails
  }
  return 0;
}
