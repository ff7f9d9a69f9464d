// The control file reader on whole files: every file gives either settings
// that keep every rule or a stop whose message is a fixed text or a line of
// the file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "control/control_reader.h"
#include "control/control_stop.h"
#include "tests/memory_files.h"
#include "tests/reference.h"
#include "textio/io_error.h"

namespace {

bool IsFixedMessage(const std::string& message) {
  return message == "no === line in the ini-file" ||
         message == "this name is used, change name or delete the old file!" ||
         message == "illegal number in the variable list" ||
         message == "illegal subrange in the variable list";
}

// The lines of the control block, after the first marker line (which must
// not be the last); empty lines past the end of the file.
std::vector<std::string> ControlBlock(const std::string& bytes) {
  std::vector<std::string> lines = ReferenceLines(bytes);
  std::size_t marker = 0;
  while (marker < lines.size() && lines[marker].compare(0, 3, "===") != 0) ++marker;
  std::vector<std::string> block(
      lines.begin() + static_cast<std::ptrdiff_t>(std::min(marker + 1, lines.size())), lines.end());
  block.resize(std::max<std::size_t>(block.size(), 6));
  return block;
}

// The value of a control line, trimmed of bytes 0 to 32.
std::string Value(const std::string& line) {
  std::size_t colon = line.find(':');
  std::string value = line.substr(colon == std::string::npos ? 0 : colon + 1).substr(0, 999);
  std::size_t first = 0, last = value.size();
  while (first < last && static_cast<unsigned char>(value[first]) <= 32) ++first;
  while (last > first && static_cast<unsigned char>(value[last - 1]) <= 32) --last;
  return value.substr(first, last - first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  MemoryFiles files;
  files.files["Vantrimoleks.ini"] = bytes;
  std::vector<std::string> block = ControlBlock(bytes);
  try {
    ExtractionSettings s = ReadControlFile(files).value();
    if (s.firstDay != Value(block[0]) || s.lastDay != Value(block[1])) std::abort();
    if (s.firstDay.size() != 8 || s.lastDay.size() != 8) std::abort();
    if (s.firstDay < "20040101" || s.lastDay < s.firstDay || s.lastDay > "20141231") std::abort();
    for (int i = 0; i < 4; ++i) {
      if (s.firstDay[static_cast<std::size_t>(i)] < '0' ||
          s.firstDay[static_cast<std::size_t>(i)] > '9')
        std::abort();
    }
    std::string delimiter = Value(block[3]), missing = Value(block[4]);
    if (delimiter.size() != 3 || s.delimiter != delimiter[1]) std::abort();
    if (missing.size() < 2 || s.missingCode != missing.substr(1, missing.size() - 2)) std::abort();
    if (s.outputName != Value(block[5]) || s.outputName.empty() || s.outputName.size() > 255)
      std::abort();
    if (s.columns.size() > 10000) std::abort();
  } catch (const ControlFileStop& stop) {
    // A fixed text, or one of the six control lines as read.
    bool ofBlock = false;
    for (int i = 0; i < 6; ++i)
      ofBlock = ofBlock || stop.message == block[static_cast<std::size_t>(i)];
    if (!IsFixedMessage(stop.message) && !ofBlock) std::abort();
  } catch (const IoFailure&) {
    std::abort();  // a readable control file never fails
  }
  return 0;
}
