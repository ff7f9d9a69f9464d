// The command line of the check: its options, and what else it was given.
#pragma once

#include <string>
#include <vector>

struct CheckOptions {
  bool summary = false;  // the figures of each output column and their map
  bool ascii = false;    // the map in ASCII characters, whatever the console
  bool help = false;
  bool version = false;
};

// The options of `arguments`; false with `refused` naming the first
// argument that is none of them.
bool ReadCheckOptions(const std::vector<std::string>& arguments, CheckOptions& options,
                      std::string& refused);

// The lines of the usage, which --help shows and an argument refused comes
// with.
std::vector<std::string> CheckUsage();

// "vantrimoleks-check " + the version.
std::string CheckVersionLine();
