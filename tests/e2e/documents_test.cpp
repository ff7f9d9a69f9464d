// The console examples that the README and the man page show, each run in
// its situation and compared with what the document prints, so that a
// document cannot drift from the program. A report's address and the folder
// it names stand for any; the line of the program it names is this build's.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/test_support.h"

namespace {

struct Sample {
  std::string name;  // what the marker before it says
  std::string text;  // the lines as the document shows them, joined by LF
  int line = 0;      // of the marker, in the document
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The fenced blocks after "<!-- console: NAME -->", without the fence's
// indentation.
std::vector<Sample> MarkdownSamples(const std::string& text) {
  static const std::regex marker(R"( *<!-- console: ([a-z-]+) -->)");
  static const std::regex fence(R"(( *)```[a-z]*)");
  std::vector<std::string> lines = Lines(text);
  std::vector<Sample> samples;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    std::smatch name, open;
    if (!std::regex_match(lines[n], name, marker)) continue;
    Sample sample{name[1], "", static_cast<int>(n) + 1};
    if (n + 1 >= lines.size() || !std::regex_match(lines[n + 1], open, fence)) {
      ADD_FAILURE() << "README.md:" << sample.line << ": no code block after the marker";
      continue;
    }
    const std::string indent = open[1];
    std::vector<std::string> block;
    for (n += 2; n < lines.size() && lines[n] != indent + "```"; ++n) {
      block.push_back(lines[n].substr(std::min(indent.size(), lines[n].size())));
    }
    for (std::size_t b = 0; b < block.size(); ++b) sample.text += (b > 0 ? "\n" : "") + block[b];
    samples.push_back(sample);
  }
  return samples;
}

// The text of a line of roff as it is shown.
std::string RoffText(std::string line) {
  static const std::pair<const char*, const char*> kEscapes[] = {
      {"\\-", "-"}, {"\\(dq", "\""}, {"\\fI", ""}, {"\\fB", ""},
      {"\\fP", ""}, {"\\fR", ""},    {"\\&", ""},  {"\\e", "\\"}};
  for (const auto& [escape, shown] : kEscapes) {
    for (std::size_t at; (at = line.find(escape)) != std::string::npos;) {
      line.replace(at, std::string(escape).size(), shown);
    }
  }
  return line;
}

// The .nf blocks after ".\" console: NAME".
std::vector<Sample> ManPageSamples(const std::string& text) {
  static const std::regex marker(R"(\.\\" console: ([a-z-]+))");
  std::vector<std::string> lines = Lines(text);
  std::vector<Sample> samples;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    std::smatch name;
    if (!std::regex_match(lines[n], name, marker)) continue;
    Sample sample{name[1], "", static_cast<int>(n) + 1};
    if (n + 1 >= lines.size() || lines[n + 1] != ".nf") {
      ADD_FAILURE() << "vantrimoleks.1.in:" << sample.line << ": no .nf block after the marker";
      continue;
    }
    bool first = true;
    for (n += 2; n < lines.size() && lines[n] != ".fi"; ++n, first = false) {
      sample.text += (first ? "" : "\n") + RoffText(lines[n]);
    }
    samples.push_back(sample);
  }
  return samples;
}

// A pattern that matches `text` exactly, where a code address and a quoted
// folder after " in " may be any. The line a report's last line names is
// kept: it is what this build prints.
std::regex PatternOf(const std::string& text) {
  static const std::regex placeholder(R"(\$[0-9A-F]{8}| in "[^"]*")");
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  std::string pattern;
  std::size_t at = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
       it != std::sregex_iterator(); ++it) {
    pattern += std::regex_replace(text.substr(at, it->position() - at), special, R"(\$&)");
    pattern += it->str()[0] == '$' ? R"(\$[0-9A-F]{8})" : R"( in "[^"]*")";
    at = it->position() + it->length();
  }
  return std::regex(pattern + std::regex_replace(text.substr(at), special, R"(\$&)"));
}

// The console as the documents show it: LF line ends, no line end after
// the last line.
std::string AsShown(std::string console) {
  for (std::size_t at; (at = console.find("\r\n")) != std::string::npos;)
    console.replace(at, 2, "\n");
  while (!console.empty() && console.back() == '\n') console.pop_back();
  return console;
}

// The example control file with an empty line after its marker line.
std::string WithBlankLineAfterTheMarker() {
  std::string control = ExampleControlFile();
  std::size_t marker = control.find("===");
  control.insert(control.find("\r\n", marker) + 2, "\r\n");
  return control;
}

// The example control file as UTF-16 with its byte-order mark, as an editor
// saves "Unicode".
std::string AsUtf16(const std::string& text) {
  std::string wide = "\xff\xfe";
  for (char c : text) wide += std::string(1, c) + '\0';
  return wide;
}

// The sample data of 2009 and 2010 in the working folder with T_air_2m
// (column 5) missing from 2009-12-31 22:00 to 2010-01-02 23:00, as a logger
// that was down over the New Year leaves it.
void WithAnOutage() {
  for (int year : {2009, 2010}) {
    ChangeCells("Morvela_" + std::to_string(year) + "_data.xls",
                [&](int hour, std::vector<std::string>& cells) {
                  if ((year == 2009 && hour > 8758) || (year == 2010 && hour >= 1 && hour <= 48)) {
                    cells[4] = "-99";
                  }
                });
  }
}

class Documents : public EndToEnd {
 public:
  // Runs the situation of the sample `name` in a new folder, once or more;
  // each console must be what the sample shows. None for a name it does not
  // know.
  std::vector<std::string> Consoles(const std::string& name);
};

std::vector<std::string> Documents::Consoles(const std::string& name) {
  TempFolder folder;
  // One run with `control` as the control file (none when it is empty).
  auto run = [&](const std::string& control, const RunOptions& options = {}) {
    if (!control.empty()) WriteBytes("Vantrimoleks.ini", control);
    return RunProgramIn(folder.path(), options).console;
  };
  // One run of vantrimoleks-check on the sample data of 2009 and 2010.
  auto check = [&](const std::string& control) {
    WriteYears(2009, 2010);
    RunOptions options;
    options.check = true;
    return std::vector<std::string>{run(control, options)};
  };
  const std::map<std::string, std::function<std::vector<std::string>()>> situations = {
      {"example-notice", [&] { return std::vector<std::string>{run("")}; }},
      {"sample-run",
       [&] {
         WriteYears(2009, 2010);
         run("");  // writes the example file
         return std::vector<std::string>{run("")};
       }},
      {"sample-stop",
       [&] { return std::vector<std::string>{run(ExampleWith("20101031", "20090228"))}; }},
      {"sample-report",
       [&] {
         WriteYears(2009, 2010);
         return std::vector<std::string>{run(ExampleWith("20101031", "20111031"))};
       }},
      {"mistake-separators",
       [&] { return std::vector<std::string>{run(ExampleWith("1-4, 33-20, 34", "1 2 5 7"))}; }},
      {"mistake-letters",
       [&] { return std::vector<std::string>{run(ExampleWith("1-4, 33-20, 34", "B-D"))}; }},
      {"mistake-frame", [&] { return std::vector<std::string>{run(ExampleWith("(?)", "?"))}; }},
      {"mistake-blank-line",
       [&] { return std::vector<std::string>{run(WithBlankLineAfterTheMarker())}; }},
      {"mistake-encoding",
       [&] {
         std::string bom = "\xef\xbb\xbf" + CrLfLines({"=== CONTROL LINES ===", "20090301",
                                                       "20101031", "1-4", "(;)", "(?)", "out.txt"});
         return std::vector<std::string>{run(AsUtf16(ExampleControlFile())), run(bom)};
       }},
      {"mistake-encoding-later-marker",
       [&] {
         // The example from its first "===" line on, after a byte-order mark.
         std::string control = ExampleControlFile();
         control.erase(0, control.find("==="));
         return std::vector<std::string>{run("\xef\xbb\xbf" + control)};
       }},
      {"mistake-wrong-folder", [&] { return std::vector<std::string>{run(ExampleControlFile())}; }},
      {"mistake-leftover",
       [&] {
         WriteBytes(kOutputName, "");
         return std::vector<std::string>{run(ExampleControlFile())};
       }},
      {"mistake-bad-date",
       [&] {
         WriteYears(2009, 2009);
         return std::vector<std::string>{run(ExampleWith("20090301", "20090231"))};
       }},
      {"check-clean", [&] { return check(ExampleWith("1-4, 33-20, 34", "1-5")); }},
      {"check-summary",
       [&] {
         WriteYears(2009, 2010);
         WithAnOutage();
         RunOptions options;
         options.check = true;
         options.arguments = {"--gaps", "2"};
         return std::vector<std::string>{run(ExampleWith("1-4, 33-20, 34", "1, 5-6"), options)};
       }},
      {"check-typos",
       [&] {
         std::string typos = ExampleWith("1-4, 33-20, 34", "1 2 3");
         return check(typos.replace(typos.find("(\t)"), 3, "tab"));
       }},
      {"mistake-arguments",
       [&] {
         RunOptions options;
         options.arguments = {"--help"};
         return std::vector<std::string>{run("", options)};
       }},
  };
  auto situation = situations.find(name);
  if (situation == situations.end()) return {};
  return situation->second();
}

// Checks every sample of a document against its runs; gives their names.
std::set<std::string> CheckSamples(Documents& test, const std::string& document,
                                   const std::vector<Sample>& samples) {
  std::set<std::string> names;
  for (const Sample& sample : samples) {
    SCOPED_TRACE(document + ":" + std::to_string(sample.line) + ": " + sample.name);
    names.insert(sample.name);
    std::vector<std::string> consoles = test.Consoles(sample.name);
    EXPECT_FALSE(consoles.empty()) << "no situation of that name";
    for (const std::string& console : consoles) {
      EXPECT_TRUE(std::regex_match(AsShown(console), PatternOf(sample.text)))
          << "the document shows:\n"
          << sample.text << "\nthe program shows:\n"
          << AsShown(console);
    }
  }
  return names;
}

}  // namespace

TEST_F(Documents, TheReadmeShowsWhatTheProgramSays) {
  std::vector<Sample> samples = MarkdownSamples(ReadBytes(SourceFolder() + "/README.md"));
  std::set<std::string> names = CheckSamples(*this, "README.md", samples);
  for (const char* name :
       {"example-notice", "sample-run", "sample-stop", "sample-report", "mistake-separators",
        "mistake-letters", "mistake-frame", "mistake-blank-line", "mistake-encoding",
        "mistake-encoding-later-marker", "mistake-wrong-folder", "mistake-leftover",
        "mistake-bad-date", "mistake-arguments", "check-clean", "check-typos"}) {
    EXPECT_EQ(names.count(name), 1u) << "README.md shows no " << name;
  }
}

TEST_F(Documents, TheManPageShowsWhatTheProgramSays) {
  std::vector<Sample> samples =
      ManPageSamples(ReadBytes(SourceFolder() + "/docs/vantrimoleks.1.in"));
  std::set<std::string> names = CheckSamples(*this, "vantrimoleks.1.in", samples);
  for (const char* name : {"example-notice", "sample-run", "sample-report"}) {
    EXPECT_EQ(names.count(name), 1u) << "the man page shows no " << name;
  }
}
