// The line reader together with the row converter: a file of any bytes is
// read into the lines an independent splitter finds, and each converted line
// is exactly the picked cells joined by the delimiter. The file is read from
// memory through tiny buffers and short reads, whole and keeping only the
// cells the converter needs; each line is converted from a buffer of
// exactly its size, so that a read past its end shows. The walk's way is
// read too: each line split by the reader as it is swept, and converted as
// it stands in the reader's buffer.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "extract/row_converter.h"
#include "tests/memory_files.h"
#include "tests/reference.h"
#include "textio/data_layout.h"
#include "textio/line_reader.h"
#include "textio/line_writer.h"

namespace {

// The settings from the first bytes: the count of columns, then two bytes a
// column (any of 1 to kCellsPerLine, as the parser leaves them), the delimiter, the missing code
// (up to 15 bytes, or one of them repeated into a code of up to 64 KB, so that output lines pass
// the size past which they are written cell by cell).
bool TakeSettings(const std::uint8_t*& data, std::size_t& size, ExtractionSettings& settings) {
  auto take = [&](std::uint8_t& byte) {
    if (size == 0) return false;
    byte = *data++;
    --size;
    return true;
  };
  std::uint8_t count = 0, low = 0, high = 0, delimiter = 0, length = 0;
  if (!take(count)) return false;
  for (int i = 0; i < count % 40; ++i) {
    if (!take(low) || !take(high)) return false;
    settings.columns.push_back(static_cast<std::int32_t>((low | high << 8) % kCellsPerLine) + 1);
  }
  if (!take(delimiter) || !take(length)) return false;
  settings.delimiter = static_cast<char>(delimiter);
  for (int i = 0; i < (length & 15); ++i) {
    std::uint8_t byte = 0;
    if (!take(byte)) return false;
    settings.missingCode += static_cast<char>(byte);
  }
  if ((length & 0xf0) == 0xf0 && !settings.missingCode.empty()) {
    settings.missingCode.assign(std::size_t{4096} * (length & 15), settings.missingCode[0]);
  }
  return true;
}

// How ConvertFile reads its lines: whole, keeping the cells needed, or
// split by the reader.
enum class Reading { kWhole, kKept, kSplit };

// Every line of `bytes`, read as `reading` says, converted.
std::string ConvertFile(const std::string& bytes, const ExtractionSettings& settings,
                        std::size_t bufferSize, std::size_t readSize, Reading reading,
                        const std::vector<std::string>& expectedLines) {
  const bool keepAll = reading == Reading::kWhole;
  MemoryFiles files;
  files.files["data"] = bytes;
  files.readSize = readSize;
  RowConverter converter(settings);
  LineWriter output(files);
  output.Create("out");
  LineReader reader(files, bufferSize);
  reader.Open("data");
  std::size_t cells = keepAll ? LineReader::kWholeLine : converter.CellsNeeded();
  std::size_t n = 0;
  SplitLine split;
  while (!reader.AtEnd()) {
    std::string_view line;
    if (reading == Reading::kSplit) {
      reader.ReadLine(cells, split);
      line = split.line;
    } else {
      line = reader.ReadLine(cells);
    }
    if (n >= expectedLines.size()) std::abort();
    // The whole line, or a part of it that holds the cells needed.
    const std::string& expected = expectedLines[n];
    if (keepAll ? line != expected : expected.compare(0, line.size(), line) != 0) std::abort();
    if (reading == Reading::kSplit) {
      converter.Convert(split, output);
    } else {
      std::unique_ptr<char[]> exact(new char[line.size()]);
      std::copy(line.begin(), line.end(), exact.get());
      converter.Convert(std::string_view(exact.get(), line.size()), output);
    }
    ++n;
  }
  if (n != expectedLines.size()) std::abort();
  if (!reader.ReadLine().empty()) std::abort();  // at the end: empty lines
  reader.Close();
  output.Close();
  return files.files["out"];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ExtractionSettings settings;
  if (size < 1) return 0;
  const std::size_t bufferSize = 2 + data[0] % 64;  // small buffers cross every line end
  if (!TakeSettings(data, size, settings)) return 0;
  std::string bytes(reinterpret_cast<const char*>(data), size);

  std::vector<std::string> expectedLines = ReferenceLines(bytes);
  std::string expected;
  for (const std::string& line : expectedLines)
    expected += ReferenceConversion(line, settings) + "\r\n";
  if (ConvertFile(bytes, settings, bufferSize, SIZE_MAX, Reading::kWhole, expectedLines) !=
      expected) {
    std::abort();
  }
  for (Reading reading : {Reading::kKept, Reading::kSplit}) {
    if (ConvertFile(bytes, settings, bufferSize, 1 + bufferSize % 7, reading, expectedLines) !=
        expected) {
      std::abort();
    }
  }
  return 0;
}
