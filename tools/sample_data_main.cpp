// vantrimoleks-sample-data: writes sample yearly data files, so that
// Vantrimoleks can be tried without data of one's own.
//
//   vantrimoleks-sample-data [--years FIRST-LAST] [--columns N] [FOLDER]
//
// Defaults: the years 2009 and 2010 (those of the example control file), 40
// columns, the working folder. A data file that is already there is never
// replaced: then nothing at all is written. Started by a double-click on
// Windows, it waits for ENTER before its window closes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/standard_streams.h"
#include "tools/sample_data.h"

namespace {

constexpr const char* kUsage =
    "usage: vantrimoleks-sample-data [--years FIRST-LAST] [--columns N] [FOLDER]\n"
    "Writes Morvela_<year>_data.xls for each year (default 2009-2010) with N\n"
    "columns (default 40, at most 333) in FOLDER (default: the working folder).\n"
    "Files that are already there are never replaced.\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

std::string FileOf(const std::string& folder, int year) {
  return folder + "/Morvela_" + std::to_string(year) + "_data.xls";
}

// Where nobody else keeps the console window open (a double-click on
// Windows), waits for a line or the end of standard input, so that the
// messages can be read before the window closes.
void WaitIfAlone() {
  if (!platform::IsOnlyProcessOnConsole()) return;
  std::fputs("Press ENTER to close this window.\n", stdout);
  std::fflush(stdout);
  std::fflush(stderr);
  char byte = 0;
  std::size_t got = 0;
  while (platform::ReadStandardInput(&byte, 1, got) == 0 && got == 1 && byte != '\n') {
  }
}

int WriteSampleData(int argc, char** argv) {
  int columns = 40;
  int firstYear = 2009;
  int lastYear = 2010;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (std::strcmp(argv[i], "--columns") == 0 && i + 1 < argc) {
      columns = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--years") == 0 && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%d-%d", &firstYear, &lastYear) != 2) return Usage();
    } else if (folder.empty() && argv[i][0] != '-') {
      folder = argv[i];
    } else {
      return Usage();
    }
  }
  if (folder.empty()) folder = ".";
  if (columns < 1 || columns > 333 || firstYear < 1 || lastYear > 9999 || firstYear > lastYear) {
    return Usage();
  }
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  for (int year = firstYear; year <= lastYear; ++year) {
    std::error_code ignored;
    if (std::filesystem::exists(std::filesystem::symlink_status(FileOf(folder, year), ignored))) {
      std::fprintf(stderr, "vantrimoleks-sample-data: %s is already there; nothing written\n",
                   FileOf(folder, year).c_str());
      return 1;
    }
  }
  for (int year = firstYear; year <= lastYear; ++year) {
    if (!WriteSampleYear(folder, year, columns)) {
      std::fprintf(stderr, "vantrimoleks-sample-data: cannot write %s\n",
                   FileOf(folder, year).c_str());
      return 1;
    }
    std::printf("%s\n", FileOf(folder, year).c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int status = WriteSampleData(argc, argv);
  WaitIfAlone();
  return status;
}
