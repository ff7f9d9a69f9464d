// Writes sample yearly data files for trying out and testing Vantrimoleks.
//
//   make_sample_data [--columns N] [--years FIRST-LAST] FOLDER
//
// Defaults: 40 columns, the years 2004 to 2014.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/sample_data.h"

namespace {

// Returns the exit status for a wrong command line, so main can return the call itself; a failed
// write gives 1 instead.
int Usage() {
  std::fprintf(stderr, "usage: make_sample_data [--columns N] [--years FIRST-LAST] FOLDER\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int columns = 40;
  int firstYear = 2004;
  int lastYear = 2014;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    // An option that comes last, without its value, fails this test and ends in the usage branch,
    // as its '-' also keeps it from being taken as the folder.
    if (std::strcmp(argv[i], "--columns") == 0 && i + 1 < argc) {
      // Text that is no number gives 0, which the range check below refuses.
      columns = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--years") == 0 && i + 1 < argc) {
      // Both years are needed: "2004" alone converts one value and is refused.
      if (std::sscanf(argv[++i], "%d-%d", &firstYear, &lastYear) != 2) return Usage();
    } else if (folder.empty() && argv[i][0] != '-') {
      folder = argv[i];
    } else {
      return Usage();
    }
  }
  if (folder.empty() || columns < 1 || columns > 333 || firstYear > lastYear) return Usage();
  // Both ends are included. The first failure stops the run, and years already written stay in the
  // folder.
  for (int year = firstYear; year <= lastYear; ++year) {
    if (!WriteSampleYear(folder, year, columns)) {
      std::fprintf(stderr, "make_sample_data: cannot write the year %d in %s\n", year,
                   folder.c_str());
      return 1;
    }
  }
  return 0;
}
