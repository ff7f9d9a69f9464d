// vantrimoleks-sample-data: writes sample yearly data files, so that
// Vantrimoleks can be tried without data of one's own.
//
//   vantrimoleks-sample-data [--years FIRST-LAST] [--columns N] [FOLDER]
//
// Defaults: the years 2009 and 2010 (those of the example control file), 40
// columns, the working folder. A data file that is already there is never
// replaced: then nothing at all is written. Started by a double-click on
// Windows, it waits for ENTER before its window closes.
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/arguments.h"
#include "platform/standard_streams.h"
#include "textio/data_layout.h"
#include "textio/text.h"
#include "tools/sample_data.h"

namespace {

// The end of a message line: the console's own (CR LF on Windows).
#if defined(_WIN32)
constexpr const char* kLineEnd = "\r\n";
#else
constexpr const char* kLineEnd = "\n";
#endif

// Messages go through the console writer, which shows a name's characters
// in a console window; a failed write cannot be told anywhere else.
void Say(std::string text) {
  text += kLineEnd;
  platform::WriteStandardOutput(text.data(), text.size());
}
void Complain(std::string text) {
  text += kLineEnd;
  platform::WriteStandardError(text.data(), text.size());
}

std::string Usage() {
  return "usage: vantrimoleks-sample-data [--years FIRST-LAST] [--columns N] [FOLDER]" +
         std::string(kLineEnd) + "Writes the data file of each year (default 2009-2010, within " +
         std::to_string(kFirstDataYear) + "-" + std::to_string(kLastDataYear) + ") with N" +
         kLineEnd + "columns (default 40, at most " + std::to_string(kCellsPerLine) +
         ") in FOLDER (default: the working folder)." + kLineEnd +
         "Files that are already there are never replaced.";
}

// Says what was wrong with the arguments, then how to call the command.
int Refuse(const std::string& what) {
  Complain("vantrimoleks-sample-data: " + what + kLineEnd + Usage());
  return 2;
}

// A name's bytes as a path: UTF-8 on Windows, where the arguments come as
// UTF-8 (platform::CommandLineArguments); the bytes themselves elsewhere.
std::filesystem::path PathOf(const std::string& name) {
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

// A whole decimal number, without sign or blanks.
bool ReadNumber(const std::string& text, int& value) {
  if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), IsDecimalDigit)) {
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
  Say("Press ENTER to close this window.");
  char byte = 0;
  std::size_t got = 0;
  while (platform::ReadStandardInput(&byte, 1, got) == 0 && got == 1 && byte != '\n') {
  }
}

int WriteSampleData(const std::vector<std::string>& arguments) {
  int columns = 40;
  int firstYear = 2009;
  int lastYear = 2010;
  std::string folder;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--help") {
      Say(Usage());
      return 0;
    } else if (argument == "--columns" && hasValue) {
      const std::string& value = arguments[++i];
      if (!ReadNumber(value, columns) || columns < 1 || columns > kCellsPerLine) {
        return Refuse("--columns " + value + ": a number of columns is 1 to " +
                      std::to_string(kCellsPerLine));
      }
    } else if (argument == "--years" && hasValue) {
      const std::string& value = arguments[++i];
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
  std::filesystem::create_directories(PathOf(folder), made);
  for (int year = firstYear; year <= lastYear; ++year) {
    std::error_code ignored;
    if (std::filesystem::exists(
            std::filesystem::symlink_status(PathOf(FileOf(folder, year)), ignored))) {
      Complain("vantrimoleks-sample-data: " + FileOf(folder, year) +
               " is already there; nothing written");
      return 1;
    }
  }
  for (int year = firstYear; year <= lastYear; ++year) {
    if (!WriteSampleYear(folder, year, columns)) {
      Complain("vantrimoleks-sample-data: cannot write " + FileOf(folder, year));
      return 1;
    }
    Say(FileOf(folder, year));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  platform::PrepareProcess();
  int status = WriteSampleData(platform::CommandLineArguments(argc, argv));
  WaitIfAlone();
  return status;
}
