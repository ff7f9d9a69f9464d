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
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/standard_streams.h"
#include "textio/data_layout.h"
#include "tools/sample_data.h"

namespace {

void PrintUsage(std::FILE* to) {
  std::fprintf(to,
               "usage: vantrimoleks-sample-data [--years FIRST-LAST] [--columns N] [FOLDER]\n"
               "Writes the data file of each year (default 2009-2010, within %d-%d) with N\n"
               "columns (default 40, at most %d) in FOLDER (default: the working folder).\n"
               "Files that are already there are never replaced.\n",
               int{kFirstDataYear}, int{kLastDataYear}, int{kCellsPerLine});
}

// Says what was wrong with the arguments, then how to call the command.
int Refuse(const std::string& what) {
  std::fprintf(stderr, "vantrimoleks-sample-data: %s\n", what.c_str());
  PrintUsage(stderr);
  return 2;
}

// A whole decimal number, without sign or blanks.
bool ReadNumber(const std::string& text, int& value) {
  if (text.empty() || text.size() > 6 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  value = std::stoi(text);
  return true;
}

bool ReadYears(const std::string& text, int& first, int& last) {
  std::size_t hyphen = text.find('-');
  return hyphen != std::string::npos && ReadNumber(text.substr(0, hyphen), first) &&
         ReadNumber(text.substr(hyphen + 1), last);
}

std::string FileOf(const std::string& folder, int year) {
  return folder + "/" + DataFileName(year);
}

// Where nobody else keeps the console window open (a double-click on
// Windows), waits for a line or the end of standard input, so that the
// messages can be read before the window closes.
void WaitIfAlone() {
  if (!platform::IsAloneOnItsConsole()) return;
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
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--help") {
      PrintUsage(stdout);
      return 0;
    } else if (argument == "--columns" && hasValue) {
      const std::string value = argv[++i];
      if (!ReadNumber(value, columns) || columns < 1 || columns > kCellsPerLine) {
        return Refuse("--columns " + value + ": a number of columns is 1 to " +
                      std::to_string(kCellsPerLine));
      }
    } else if (argument == "--years" && hasValue) {
      const std::string value = argv[++i];
      if (!ReadYears(value, firstYear, lastYear)) {
        return Refuse("--years " + value + ": write the years as FIRST-LAST, e.g. 2009-2010");
      }
      if (firstYear < kFirstDataYear || lastYear > kLastDataYear || firstYear > lastYear) {
        return Refuse("--years " + value + ": the years run from " +
                      std::to_string(kFirstDataYear) + " to " + std::to_string(kLastDataYear) +
                      ", the first not after the last");
      }
    } else if (argument == "--columns" || argument == "--years") {
      return Refuse(argument + " needs a value");
    } else if (argument.empty()) {
      return Refuse("an empty argument names no folder");
    } else if (argument[0] == '-') {
      return Refuse("unknown option " + argument);
    } else if (folder.empty()) {
      folder = argument;
    } else {
      return Refuse("one folder only: " + argument);
    }
  }
  if (folder.empty()) folder = ".";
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
