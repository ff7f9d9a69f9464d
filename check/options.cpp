/*
 * Turns the command line into CheckOptions and supplies the usage, version and error texts.
 * ReadCheckOptions goes through the arguments once from left to right and stops at the first it
 * cannot take, leaving the reason in `problem`, which UsageErrorText then puts above the usage.
 * Options read before the failure stay set, so the result is meant for use only when it returns
 * true.
 */
#include "check/options.h"

#include "textio/shown_text.h"

namespace {

// The value of --gaps: 1 to 9 digits, from 1 on.
bool ReadGapHours(const std::string& text, std::uint64_t& hours) {
  // Nine digits bound the value at 999999999, so the sum below cannot overflow. Signs and spaces
  // are refused as no digits, while leading zeros pass: "007" is 7.
  if (text.empty() || text.size() > 9) return false;
  hours = 0;
  for (char digit : text) {
    if (digit < '0' || digit > '9') return false;
    hours = hours * 10 + static_cast<std::uint64_t>(digit - '0');
  }
  // Refuses "0" and "000", which pass the digit checks.
  return hours >= 1;
}

bool ReadUnit(const std::string& text, std::optional<MapUnit>& unit) {
  for (MapUnit each : {MapUnit::kDay, MapUnit::kWeek, MapUnit::kMonth, MapUnit::kQuarter}) {
    // The match is exact, against the same names that UnitName gives; without one, `unit` keeps
    // its value.
    if (text == UnitName(each)) {
      unit = each;
      return true;
    }
  }
  return false;
}

std::string QuotedArgument(const std::string& argument) { return "\"" + Outside(argument) + "\""; }

}  // namespace

bool ReadCheckOptions(const std::vector<std::string>& arguments, CheckOptions& options,
                      std::string& problem) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Whether the argument is option `name` with a value (--NAME VALUE or
    // --NAME=VALUE), and the value, which may be missing.
    std::optional<std::string> text;
    auto valued = [&](const std::string& name) {
      // "--gaps=24" gives "24", and "--gaps=" gives an empty value, which counts as present but is
      // refused by the reader of the value.
      if (argument.rfind(name + "=", 0) == 0) {
        text = argument.substr(name.size() + 1);
        return true;
      }
      if (argument != name) return false;
      // Takes the next argument whatever it looks like and moves the loop past it, so "--gaps
      // --summary" is refused over the value "--summary". As the last argument, the option leaves
      // `text` unset.
      if (i + 1 < arguments.size()) text = arguments[++i];
      return true;
    };
    // The refusal of a value, naming it where there is one.
    auto refuse = [&](const std::string& takes) {
      problem = takes + (text ? ", not " + QuotedArgument(*text) : "");
      return false;
    };
    if (argument == "--summary") {
      options.summary = true;
    } else if (argument == "--ascii") {
      // Shares one setting with --blocks, so the later of the two wins.
      options.map = MapCharacters::kAscii;
    } else if (argument == "--blocks") {
      options.map = MapCharacters::kBlocks;
    } else if (argument == "--help") {
      // Only sets a flag; the arguments after it are still read, and a bad one makes the whole
      // line a usage error.
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (valued("--gaps")) {
      if (!text || !ReadGapHours(*text, options.gaps)) {
        // kMostGapHours only words the message; the digit limit in ReadGapHours does the refusing,
        // so the two must change together.
        return refuse("--gaps takes a whole number of hours from 1 to " +
                      std::to_string(kMostGapHours));
      }
      // A list of gaps is part of the summary, so --gaps turns it on without --summary, as --by
      // does.
      options.summary = true;
    } else if (valued("--by")) {
      if (!text || !ReadUnit(*text, options.by)) {
        return refuse("--by takes day, week, month or quarter");
      }
      options.summary = true;
    } else {
      problem = "unknown argument " + QuotedArgument(argument);
      return false;
    }
  }
  return true;
}

std::vector<std::string> CheckUsage() {
  return {
      "Usage: vantrimoleks-check [--summary] [--gaps HOURS] [--by UNIT]",
      "                          [--ascii | --blocks]",
      "       vantrimoleks-check --help | --version",
      "Shows what a run of Vantrimoleks in this folder would do, without creating or",
      "changing a file.",
      "  --summary     also the figures of each output column over the period: its",
      "                -99, absent and empty cells, cells that are no number, the",
      "                smallest and the largest number, its gaps (runs of missing",
      "                hours: how many of 24 hours or more, and the longest five), a",
      "                map of the present cells and the missing share of each year",
      "  --gaps HOURS  the summary with every gap of HOURS hours or more, in time",
      "                order, for each column (HOURS a whole number from 1)",
      "  --by UNIT     the summary with a map of each day, week (from Monday), month",
      "                or quarter; without it, the finest unit that fits in 59",
      "                characters",
      "  --ascii       the map in the characters # = + - . ! whatever the console",
      "                shows",
      "  --blocks      the map in block characters whatever the console shows;",
      "                without either, blocks where a console window shows them, but",
      "                not on a Chinese, Japanese or Korean one, which may draw them",
      "                two wide",
      "  --help        this text",
      "  --version     the version",
      "Exit status: 0 no warning, 1 warnings, 2 errors or a usage error.",
  };
}

std::string UsageErrorText(const std::string& problem) {
  std::string text = "vantrimoleks-check: " + problem + "\r\n";
  // The usage lines carry no line ends of their own, so each gets one here.
  for (const std::string& line : CheckUsage()) text += line + "\r\n";
  return ShownText(text);
}

// The first literal is made a std::string because two plain literals cannot be joined with +.
std::string CheckVersionLine() { return std::string("vantrimoleks-check ") + VANTRIMOLEKS_VERSION; }
