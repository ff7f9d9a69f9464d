// The command line of the check: its options, and what else it was given.
#pragma once

#include <string>
#include <vector>

// The characters of the coverage map.
enum class MapCharacters {
  kByConsole,  // blocks where the console shows them and draws them one column wide
  kAscii,      // # + - . whatever the console
  kBlocks,     // blocks whatever the console
};

struct CheckOptions {
  bool summary = false;                           // the figures of each output column and their map
  MapCharacters map = MapCharacters::kByConsole;  // the last of --ascii and --blocks given
  bool help = false;
  bool version = false;
};

// The options of `arguments`; false with `refused` naming the first
// argument that is none of them. Of --ascii and --blocks, the last given
// counts.
bool ReadCheckOptions(const std::vector<std::string>& arguments, CheckOptions& options,
                      std::string& refused);

// The lines of the usage, which --help shows and an argument refused comes
// with.
std::vector<std::string> CheckUsage();

// "vantrimoleks-check " + the version.
std::string CheckVersionLine();
