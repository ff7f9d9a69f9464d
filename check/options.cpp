#include "check/options.h"

bool ReadCheckOptions(const std::vector<std::string>& arguments, CheckOptions& options,
                      std::string& refused) {
  for (const std::string& argument : arguments) {
    if (argument == "--summary") {
      options.summary = true;
    } else if (argument == "--ascii") {
      options.map = MapCharacters::kAscii;
    } else if (argument == "--blocks") {
      options.map = MapCharacters::kBlocks;
    } else if (argument == "--help") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else {
      refused = argument;
      return false;
    }
  }
  return true;
}

std::vector<std::string> CheckUsage() {
  return {
      "Usage: vantrimoleks-check [--summary] [--ascii | --blocks]",
      "       vantrimoleks-check --help | --version",
      "Shows what a run of Vantrimoleks in this folder would do, without creating or",
      "changing a file.",
      "  --summary  also the figures of each output column over the period: its -99",
      "             and absent cells, cells that are no number, the smallest and the",
      "             largest number, the longest run of missing hours, and a map of",
      "             the present cells of each month",
      "  --ascii    the map in the characters # + - . whatever the console shows",
      "  --blocks   the map in block characters whatever the console shows; without",
      "             either, blocks where a console window shows them, but not on a",
      "             Chinese, Japanese or Korean one, which may draw them two wide",
      "  --help     this text",
      "  --version  the version",
      "Exit status: 0 no warning, 1 warnings, 2 errors or a usage error.",
  };
}

std::string CheckVersionLine() { return std::string("vantrimoleks-check ") + VANTRIMOLEKS_VERSION; }
