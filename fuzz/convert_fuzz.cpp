// The line reader together with the row converter: a file of any bytes is
// read into the lines an independent splitter finds, and each converted line
// is exactly the picked cells joined by the delimiter, with either splitter.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "extract/row_converter.h"
#include "fuzz/fuzz_support.h"
#include "textio/line_reader.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  EnterFuzzFolder(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Settings from the first bytes: count, columns, delimiter, missing code.
  if (size < 4) return 0;
  ExtractionSettings settings;
  std::size_t at = 0;
  int count = data[at++] % 24;
  for (int i = 0; i < count && at < size; ++i) {
    settings.columns.push_back(static_cast<std::int32_t>(data[at++]) * 2 - 20);  // -20 to 490
  }
  settings.columnCount = static_cast<std::int32_t>(settings.columns.size());
  if (at + 2 > size) return 0;
  settings.delimiter = static_cast<char>(data[at++]);
  std::size_t missingLength = data[at++] % 4;
  for (std::size_t i = 0; i < missingLength && at < size; ++i) {
    settings.missingCode += static_cast<char>(data[at++]);
  }
  std::string bytes(reinterpret_cast<const char*>(data) + at, size - at);
  {
    std::ofstream file("data.txt", std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  std::vector<std::string> expectedLines = ReferenceLines(bytes);
  LineReader reader(2 + data[0] % 64);  // small buffers cross every line end
  reader.Open("data.txt");
  RowCells cells = PrepareRowCells(settings);
  RowCells portableCells = PrepareRowCells(settings);
  portableCells.fastBits = false;
  std::size_t n = 0;
  while (!reader.AtEnd()) {
    std::string line(reader.ReadLine());
    if (n >= expectedLines.size() || line != expectedLines[n]) std::abort();
    std::vector<std::string> lineCells = ReferenceCells(line);
    std::string expected;
    for (std::int32_t i = 0; i < settings.columnCount; ++i) {
      if (i > 0) expected += settings.delimiter;
      std::int32_t column = settings.columns[static_cast<std::size_t>(i)];
      std::string cell;
      if (column >= 1 && column <= 333 && static_cast<std::size_t>(column) <= lineCells.size()) {
        cell = lineCells[static_cast<std::size_t>(column - 1)];
      }
      expected += cell == "-99" ? settings.missingCode : cell;
    }
    if (ConvertRow(line, settings, cells) != expected) std::abort();
    if (ConvertRow(line, settings, portableCells) != expected) std::abort();
    ++n;
  }
  if (n != expectedLines.size()) std::abort();
  if (!reader.ReadLine().empty()) std::abort();  // at the end: empty lines
  reader.Close();
  return 0;
}
