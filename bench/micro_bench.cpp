// Micro-benchmarks of the two hot spots: reading lines and converting rows
// (into a writer whose blocks go nowhere).
//
//   bash bench/run.sh --micro   (or build/bench/micro_bench after cmake --preset bench)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "control/column_list.h"
#include "extract/row_converter.h"
#include "textio/disk_files.h"
#include "textio/line_reader.h"
#include "textio/line_writer.h"
#include "tools/sample_data.h"

namespace {

ExtractionSettings ExampleSettings() {
  ExtractionSettings settings;
  settings.columns = ParseColumnList("1-4,33-20,34");
  settings.delimiter = '\t';
  settings.missingCode = "?";
  return settings;
}

// A sink that takes every block and keeps nothing, so that only the
// conversion and the writer's own work are timed.
class NullFiles final : public FileSystem {
 public:
  class Sink final : public ByteSink {
   public:
    int Write(const char*, std::size_t) override { return 0; }
    bool HasName() override { return true; }
    std::optional<std::uint64_t> Size() override { return std::nullopt; }
    int Close() override { return 0; }
  };
  bool Exists(const std::string&) override { return false; }
  int OpenForReading(const std::string&, std::unique_ptr<ByteSource>&) override { return 2; }
  int CreateNew(const std::string&, std::unique_ptr<ByteSink>& file) override {
    file = std::make_unique<Sink>();
    return 0;
  }
  bool IsHeldByAnotherProgram(const std::string&) override { return false; }
  std::string FolderOf(const std::string&) override { return "."; }
  std::string LongFullPathOf(const std::string&, std::size_t& length) override {
    length = 0;
    return "";
  }
};

// One sample year of `columns` columns in the temporary folder.
std::string SampleYearFile(int columns) {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vantrimoleks-bench-" + std::to_string(columns));
  std::filesystem::create_directories(folder);
  std::string name = (folder / "Morvela_2009_data.xls").string();
  if (!std::filesystem::exists(name)) WriteSampleYear(folder.string(), 2009, columns);
  return name;
}

void BM_ReadLine(benchmark::State& state) {
  std::string name = SampleYearFile(static_cast<int>(state.range(0)));
  std::size_t bytes = std::filesystem::file_size(name);
  DiskFiles disk;
  for (auto _ : state) {
    LineReader reader(disk);
    reader.Open(name);
    for (int n = 0; n <= 8760; ++n) benchmark::DoNotOptimize(reader.ReadLine(34).size());
    reader.Close();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ReadLine)->Arg(40)->Arg(333);

// The walk's way: each line split as far as its 34th cell as it is swept.
void BM_ReadSplitLine(benchmark::State& state) {
  std::string name = SampleYearFile(static_cast<int>(state.range(0)));
  std::size_t bytes = std::filesystem::file_size(name);
  DiskFiles disk;
  SplitLine split;
  for (auto _ : state) {
    LineReader reader(disk);
    reader.Open(name);
    for (int n = 0; n <= 8760; ++n) {
      reader.ReadLine(34, split);
      benchmark::DoNotOptimize(split.cells);
    }
    reader.Close();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ReadSplitLine)->Arg(40)->Arg(333);

void BM_ConvertRow(benchmark::State& state) {
  int columns = static_cast<int>(state.range(0));
  std::vector<std::string> lines;
  std::size_t bytes = 0;
  for (int hour = 1; hour <= 1000; ++hour) {
    lines.push_back(SampleHourLine(2009, hour, columns));
    bytes += lines.back().size();
  }
  RowConverter converter(ExampleSettings());
  NullFiles files;
  LineWriter output(files);
  output.Create("out");
  for (auto _ : state) {
    // The writer writes its due blocks whenever its room is full.
    for (const std::string& line : lines) converter.Convert(line, output);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lines.size()));
}
BENCHMARK(BM_ConvertRow)->Arg(40)->Arg(333);

}  // namespace

BENCHMARK_MAIN();
