// The entry of the check: its sections in the order of the report
// (sections.h), the verdict, and the report on the console.
#include "check/check_run.h"

#include <string>

#include "check/sections.h"
#include "check/wording.h"
#include "control/control_template.h"
#include "platform/standard_streams.h"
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

}  // namespace

void CheckFolder(ReadOnlyFiles& files, FolderView& folder, Report& report,
                 const CheckOptions& options) {
  Check check{files, folder, report, options, folder.Names(), {}, 0, {}, {}, false, {}};
  report.Show("Vantrimoleks-check in " + Quoted(files.FolderOf(std::string(kControlFileName))));
  if (FindControlFile(check)) {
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
}

int RunCheck(const CheckOptions& options) {
  Report report;
  try {
    DiskFiles disk;
    ReadOnlyDiskFiles files(disk);
    DiskFolder folder;
    try {
      CheckFolder(files, folder, report, options);
    } catch (const IoFailure& failure) {
      report.Fail(failure.operation + " failed: " + FailureHeadline(failure.number) +
                  ". A run would fail there too.");
      report.Show("Result: the check could not go on. A run would stop or fail.");
    }
    // A line may join names of different origin: each in its own encoding,
    // shown in one.
    for (const std::string& line : report.lines()) WriteConsoleLine(ShownText(line));
    if (platform::IsAloneOnItsConsole()) {
      WriteConsoleLine("Press ENTER to close this window.");
      WaitForEnter();
    }
  } catch (...) {
    return kCheckErrors;  // the console cannot take the report
  }
  return report.Status();
}
