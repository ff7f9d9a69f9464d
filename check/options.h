// The command line of the check: its options, and what else it was given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "summary/period_hours.h"

// The characters of the coverage map.
enum class MapCharacters {
  kByConsole,  // blocks where the console shows them and draws them one column wide
  kAscii,      // # = + - . ! whatever the console
  kBlocks,     // blocks whatever the console
};

// The largest HOURS of --gaps: nine digits.
inline constexpr std::uint64_t kMostGapHours = 999999999;

struct CheckOptions {
  bool summary = false;                           // the figures of each output column and their map
  MapCharacters map = MapCharacters::kByConsole;  // the last of --ascii and --blocks given
  std::uint64_t gaps = 0;     // --gaps: list every gap of at least this many hours; 0 none
  std::optional<MapUnit> by;  // --by: the map's unit; the finest that fits without it
  bool help = false;
  bool version = false;
};

// The options of `arguments`: --gaps HOURS and --by UNIT also as
// --gaps=HOURS and --by=UNIT, and each implies --summary; of --ascii and
// --blocks, and of a repeated --gaps or --by, the last given counts. False
// with `problem` saying what is wrong with the first argument that is none
// of them, or with its value.
bool ReadCheckOptions(const std::vector<std::string>& arguments, CheckOptions& options,
                      std::string& problem);

// The lines of the usage, which --help shows and an argument refused comes
// with.
std::vector<std::string> CheckUsage();

// What standard error gets for a usage error: "vantrimoleks-check: " and
// `problem`, then the usage, as the console shows them.
std::string UsageErrorText(const std::string& problem);

// "vantrimoleks-check " + the version.
std::string CheckVersionLine();
