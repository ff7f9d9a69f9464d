#include "check/missing_data_file.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "check/typos.h"
#include "check/wording.h"
#include "platform/name_parts.h"
#include "textio/data_layout.h"

namespace {

// Names of the folder that look like the data file `name`, each with what
// sets it apart: another letter case, an extension more or another one
// (Windows hides the last), or the name without "_data".
std::vector<std::pair<std::string, const char*>> DataNearMisses(
    const std::vector<std::string>& names, const std::string& name) {
  const std::string lower = Lower(name);
  const std::string stem = lower.substr(0, lower.size() - 4);                // without ".xls"
  const std::string shortName = lower.substr(0, lower.size() - 9) + ".xls";  // without "_data"
  const std::pair<std::string, const char*> kForms[] = {
      {lower, "whose letter case differs: the program reads "},
      {lower + ".txt", "with .txt after .xls, which Windows may hide: name it "},
      {stem + ".txt", "a .txt file: name it "},
      {stem + ".csv", "a .csv file: name it "},
      {lower + "x",
       "an .xlsx file, which is no text table: save it as text, tab-separated, named "},
      {shortName, "without _data: name it "},
  };
  std::vector<std::pair<std::string, const char*>> found;
  for (const std::string& other : names) {
    if (other == name) continue;
    for (const auto& form : kForms) {
      if (Lower(other) == form.first) found.emplace_back(other, form.second);
    }
  }
  return found;
}

// A folder of the working folder that holds the data file `name`, or "".
std::string FolderHolding(Check& check, const std::string& name) {
  for (const std::string& folder : check.names) {
    if (check.folder.KindOf(folder) != platform::FileKind::kDirectory) continue;
    if (check.files.Exists(folder + "/" + name)) return folder;
  }
  return "";
}

// True when the run's output is created under the name of `dataFile`.
bool OutputIsNamed(const Check& check, const std::string& dataFile) {
  return check.reading.lines[kOutputNameLine].accepted &&
         platform::NameOneFile(check.reading.settings.outputName, dataFile);
}

// No data file of the period is here, but a folder here holds the first:
// the check and the run most likely belong there. Told once, at the first
// year; nothing otherwise.
std::optional<std::string> WrongFolderNote(Check& check, const YearFile& file,
                                           const std::string& name) {
  if (&file != &check.years.front()) return std::nullopt;
  for (const YearFile& year : check.years) {
    if (year.scan || year.failure || check.files.Exists(DataFileName(year.year))) {
      return std::nullopt;
    }
  }
  std::string folder = FolderHolding(check, name);
  if (folder.empty()) return std::nullopt;
  return "The folder " + Quoted(folder) + " here holds " + name +
         ": run the check and the program in " + Quoted(folder) +
         ", where the data files are, with the control file there.";
}

// A data file of the period that is not there: how a run fails over it,
// and the names near it that may be meant.
}  // namespace

void ShowMissingYear(Check& check, const YearFile& file, const std::string& name) {
  check.report.Show("  " + name + ": missing");
  // The run creates its output under this name, then opens it as the year's
  // data file while it holds it.
  Finding missing{Severity::kError,
                  name,
                  0,
                  OutputIsNamed(check, name)
                      ? name + " is missing, and it is the output's name: a run creates it as " +
                            "its output, then fails to open it as the data file of " +
                            std::to_string(file.year) + " with " + RunWords(kAccessDenied) + "."
                      : name + " is missing: a run fails there with " + RunWords(kFileNotFound) +
                            ", after the years before it.",
                  {},
                  ""};
  for (const auto& [other, why] : DataNearMisses(check.names, name)) {
    missing.details.push_back({false, "There is " + Quoted(other) + ", " + why + name + "."});
  }
  if (auto note = WrongFolderNote(check, file, name)) missing.details.push_back({false, *note});
  check.report.Add(std::move(missing));
}
