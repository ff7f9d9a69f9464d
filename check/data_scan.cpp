#include "check/data_scan.h"

#include <algorithm>
#include <memory>

#include "check/read_only_files.h"
#include "textio/data_layout.h"
#include "textio/io_error.h"
#include "textio/line_reader.h"

namespace {

// Passes the bytes of a file through and counts them. After the reader is
// done, the rest of the file is read and counted.
class NotingSource final : public ByteSource {
 public:
  explicit NotingSource(std::unique_ptr<ByteSource> inner) : inner_(std::move(inner)) {}

  int Read(char* buffer, std::size_t size, std::size_t& got) override {
    int result = inner_->Read(buffer, size, got);
    if (result == 0) bytes_ += got;
    return result;
  }
  int Close() override { return inner_->Close(); }

  // Reads what is left; returns 0 or an error number.
  int ReadRest() {
    char rest[64 * 1024];
    for (;;) {
      std::size_t got = 0;
      if (int result = Read(rest, sizeof rest, got); result != 0) return result;
      if (got == 0) return 0;
    }
  }

  std::uint64_t bytes() const { return bytes_; }

 private:
  std::unique_ptr<ByteSource> inner_;
  std::uint64_t bytes_ = 0;
};

// Files opened through it for reading are noted; nothing can be created.
class NotingFiles final : public ReadOnlyFiles {
 public:
  using ReadOnlyFiles::ReadOnlyFiles;
  int OpenForReading(const std::string& name, std::unique_ptr<ByteSource>& file) override {
    std::unique_ptr<ByteSource> inner;
    if (int result = ReadOnlyFiles::OpenForReading(name, inner); result != 0) return result;
    auto noting = std::make_unique<NotingSource>(std::move(inner));
    last_ = noting.get();
    file = std::move(noting);
    return 0;
  }

  NotingSource* last() const { return last_; }

 private:
  NotingSource* last_ = nullptr;
};

}  // namespace

std::int32_t CellsOf(std::string_view line) {
  std::int32_t cells = 1;
  for (std::size_t at = 0; cells <= kCellsPerLine; ++at, ++cells) {
    at = line.find('\t', at);
    if (at == std::string_view::npos) break;
  }
  return cells;
}

std::string_view PickableCells(std::string_view line) {
  std::size_t at = 0;
  for (std::int32_t tabs = 0; tabs < kCellsPerLine; ++tabs, ++at) {
    at = line.find('\t', at);
    if (at == std::string_view::npos) return line;
  }
  return line.substr(0, at - 1);
}

DataFileScan ScanDataFile(FileSystem& files, const std::string& name) {
  NotingFiles noting(files);
  LineReader reader(noting);
  reader.Open(name);
  NotingSource& source = *noting.last();
  DataFileScan scan;
  // The header and the first hour lines as far as a line can have cells,
  // then the rest only for their ends.
  const std::size_t kept = static_cast<std::size_t>(kCellsPerLine) + 1;
  std::uint64_t lines = 0;
  while (!reader.AtEnd()) {
    if (lines > kFirstLinesCompared) {
      reader.ReadLine(LineReader::kNoCell);
      ++lines;
      continue;
    }
    std::string_view line = reader.ReadLine(kept);
    ++lines;
    if (lines == 1) {
      scan.header = std::string(PickableCells(line));
      scan.headerCells = CellsOf(line);
    } else if (scan.unevenLine == 0 && CellsOf(line) != scan.headerCells) {
      scan.unevenLine = lines;
      scan.unevenCells = CellsOf(line);
    }
  }
  // The reader stops at a byte 26, before the bytes it has been given.
  const std::uint64_t end = reader.Position();
  if (end < source.bytes()) scan.ctrlZ = end;
  scan.lastLineUnended = lines > 0 && !reader.LastLineEnded();
  if (int result = source.ReadRest(); result != 0) {
    RaiseIoFailure(result, "reading " + QuotedName(name), CallSite::Here());
  }
  scan.lines = lines;
  scan.bytes = source.bytes();
  reader.Close();
  return scan;
}
