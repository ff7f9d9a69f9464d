// The entry of the check: its sections in the order of the report
// (sections.h), the verdict, and the report on the console.
#include "check/check_run.h"

#include <algorithm>
#include <string>
#include <vector>

#include "check/sections.h"
#include "check/wording.h"
#include "control/control_template.h"
#include "platform/standard_streams.h"
#include "platform/windows_names.h"
#include "textio/console.h"
#include "textio/disk_files.h"
#include "textio/io_error.h"
#include "textio/shown_text.h"

namespace {

// The last line: the verdict, by the count of errors and warnings.
void ShowSummary(Check& check) {
  Report& report = check.report;
  std::string counts = Plural(static_cast<std::uint64_t>(report.errors()), "error", "errors") +
                       ", " +
                       Plural(static_cast<std::uint64_t>(report.warnings()), "warning", "warnings");
  if (check.jobDone) {
    report.Show("Result: the job is done" +
                (report.errors() + report.warnings() > 0 ? "; " + counts : std::string()) +
                ". A run would stop: " + Quoted(check.reading.settings.outputName) +
                " holds its extract.");
    return;
  }
  switch (report.Status()) {
    case kCheckClean:
      report.Show("Result: no warning. A run would extract " +
                  Plural(static_cast<std::uint64_t>(check.periodHours), "hour", "hours") +
                  " into " + Quoted(check.reading.settings.outputName) + ".");
      break;
    case kCheckWarnings:
      report.Show("Result: " + counts + ". A run would go on, but may not give what you meant.");
      break;
    default:
      report.Show("Result: " + counts + ". A run would stop or fail.");
      break;
  }
}

// Writes `lines` as the console shows them, each in one encoding (ShownText):
// those of one write all UTF-8, or all in the ANSI code page, or ASCII with
// either.
void WriteConsoleLines(const std::vector<std::string>& lines) {
  std::string text;
  bool utf8 = false;  // of the lines gathered: one beyond ASCII in UTF-8
  bool ansi = false;  // one in the ANSI code page
  for (const std::string& line : lines) {
    const std::string shown = ShownText(line);
    const bool ascii = std::all_of(shown.begin(), shown.end(), [](char byte) {
      return static_cast<unsigned char>(byte) < 0x80;
    });
    const bool lineUtf8 = !ascii && platform::names::IsUtf8Name(shown);
    const bool lineAnsi = !ascii && !lineUtf8;
    if ((utf8 && lineAnsi) || (ansi && lineUtf8)) {
      WriteConsole(text);
      text.clear();
      utf8 = ansi = false;
    }
    utf8 = utf8 || lineUtf8;
    ansi = ansi || lineAnsi;
    text += shown + "\r\n";
  }
  if (!text.empty()) WriteConsole(text);
}

}  // namespace

std::optional<std::string> CheckFolder(ReadOnlyFiles& files, FolderView& folder, Report& report,
                                       const CheckOptions& options) {
  Check check{files, folder, report, options, folder.Names(), {}, 0, {}, {}, false, {}};
  report.Show("Vantrimoleks-check in " + Quoted(files.FolderOf(std::string(kControlFileName))));
  if (FindControlFile(check)) {
    // Before the data are read: the map's unit may not fit the period.
    if (std::optional<std::string> refused = MapUnitRefused(check)) return refused;
    // The data files first: the control file's cures name the header's columns.
    ScanYears(check);
    FindDoneJob(check);
    if (CheckControlFile(check)) {
      CheckPeriod(check);
      CheckColumns(check);
      CheckDelimiterAndCode(check);
      CheckOutputName(check);
      CheckDataFiles(check);
      if (check.options.summary) ShowFigures(check);
    }
  }
  ShowSummary(check);
  return std::nullopt;
}

int RunCheck(const CheckOptions& options) {
  // A failed write of the console ends the check, as no failure of a file
  // of the folder.
  struct ConsoleFailed {};
  Report report;
  // A line may join names of different origin: each in its own encoding,
  // shown in one. The lines of a flush go in as few writes as keep each
  // write in one encoding, which a console window takes a write in.
  report.WriteTo([](const std::vector<std::string>& lines) {
    try {
      WriteConsoleLines(lines);
    } catch (const IoFailure&) {
      throw ConsoleFailed{};
    }
  });
  try {
    DiskFiles disk;
    ReadOnlyDiskFiles files(disk);
    DiskFolder folder;
    try {
      if (std::optional<std::string> refused = CheckFolder(files, folder, report, options)) {
        const std::string text = UsageErrorText(*refused);
        platform::WriteStandardError(text.data(), text.size());
        return kCheckErrors;
      }
    } catch (const IoFailure& failure) {
      report.Fail(failure.operation + " failed: " + FailureHeadline(failure.number) +
                  ". A run would fail there too.");
      report.Show("Result: the check could not go on. A run would stop or fail.");
    }
    report.Flush();
    if (platform::IsAloneOnItsConsole()) {
      WriteConsoleLine("Press ENTER to close this window.");
      WaitForEnter();
    }
  } catch (...) {
    return kCheckErrors;  // the console cannot take the report
  }
  return report.Status();
}
