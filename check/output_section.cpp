// The output's section of the report: what has the output name, and
// whether a run can create its output there.
#include <algorithm>
#include <string>

#include "check/sections.h"
#include "check/typos.h"
#include "check/wording.h"
#include "platform/name_parts.h"
#include "textio/data_layout.h"
#include "textio/line_writer.h"

namespace {

// The data file of a year that the output name names, by the system's own
// comparison of names; 0 for none.
std::int32_t DataYearNamedBy(const std::string& name) {
  for (std::int32_t year = kFirstDataYear; year <= kLastDataYear; ++year) {
    if (platform::NameOneFile(name, DataFileName(year))) return year;
  }
  return 0;
}

// What has the output name, as a run meets it: a device is decided before
// the run's test of a taken name, which takes NUL or CON on Windows for a
// file.
std::string OutputState(platform::FileKind kind, bool taken, bool dangling) {
  if (kind == platform::FileKind::kDevice) return "taken by a device";
  if (dangling) return "taken by a symbolic link that leads nowhere";
  if (taken && kind == platform::FileKind::kRegular) return "taken: a file has that name";
  if (kind == platform::FileKind::kMissing) return taken ? "taken: a file has that name" : "free";
  if (kind == platform::FileKind::kUnknown) {
    return taken ? "taken: a file has that name" : "a name the system refuses";
  }
  return std::string("taken by ") + KindName(kind);
}

// True when the run's stop over the taken output name says that another
// program holds it.
bool OutputHeld(const ControlReading& reading) {
  return std::any_of(reading.problems.begin(), reading.problems.end(),
                     [](const ControlProblem& problem) {
                       return problem.index == kOutputNameLine && !problem.note.empty();
                     });
}

// An existing output that the run's test refuses: what a single look at it
// shows, as a remark beside the stop. One that another program holds open is most likely being
// written by a run; an empty one, or whole 256-byte blocks whose last line has no end, are what a
// stopped or failed run leaves, whatever period it had.
void ShowTakenOutput(Check& check, const std::string& name) {
  if (std::int32_t year = DataYearNamedBy(name); year != 0) {
    check.report.Remark("    It is the data file of " + std::to_string(year) +
                        ": keep it, and choose another name for the output.");
    return;
  }
  if (OutputHeld(check.reading)) {
    check.report.Remark(
        "    It is open in another program, perhaps a run that is still writing it: wait for it "
        "to end, and do not delete it.");
    return;
  }
  platform::ExistingFileLook look = check.folder.LookAtExistingFile(name);
  if (look.looked && look.size == 0) {
    check.report.Remark(
        "    It is empty, as a run that stopped or failed before its first block of " +
        std::to_string(LineWriter::kBlockSize) + " bytes leaves its output: delete it.");
  } else if (look.looked && look.size % LineWriter::kBlockSize == 0 && !look.endsInLineEnd) {
    check.report.Remark(
        "    It looks like the incomplete output of a stopped run: whole blocks of " +
        std::to_string(LineWriter::kBlockSize) +
        " bytes, its last line without its end. Keep what you need of it, then delete it.");
  }
}

// The bytes a run writes into the output, estimated from the first year's
// header and the mean length of its lines: each output line holds the
// share of the cells that the columns pick.
std::uint64_t EstimatedOutputBytes(const Check& check) {
  const DataFileScan* first = FirstScan(check);
  if (first == nullptr || first->lines < 2 || first->headerCells <= 0) return 0;
  const double columns = static_cast<double>(check.reading.settings.columns.size());
  const double cells = first->headerCells;
  const double lineBytes = static_cast<double>(first->bytes - first->headerBytes) /
                           static_cast<double>(first->lines - 1);
  const double cellBytes = std::max(0.0, lineBytes - 2 - (cells - 1)) / cells;
  const double outputLine = columns * (cellBytes + 1) + 2;
  return static_cast<std::uint64_t>(static_cast<double>(first->headerBytes) +
                                    static_cast<double>(check.periodHours) * outputLine);
}

// Space can change before a run: too little of it is a warning.
void CheckFreeSpace(Check& check, const std::string& folder) {
  std::uint64_t needed = EstimatedOutputBytes(check);
  std::optional<std::uint64_t> free = check.folder.FreeBytesIn(folder);
  if (needed == 0 || !free || *free >= needed) return;
  check.report.Warn("the output takes about " + Plural(needed, "byte", "bytes") +
                    ", but its folder " + Quoted(folder) + " has " +
                    Plural(*free, "byte", "bytes") + " free: a run fails with " +
                    RunWords(kDiskFull) +
                    " once the disk is full. Make room, or name "
                    "an output on another disk.");
}

// A new output in `folder`: the run's creation fails where the folder is
// missing, or this user may not write or search it. False when nothing is
// seen against it.
bool OutputFolderRefused(Check& check, const std::string& name, const std::string& folder) {
  bool readOnly = false;
  int refusal = check.folder.CreationRefusalOf(name, readOnly);
  if (refusal == 0) return false;
  platform::FileKind kind = check.folder.KindOf(folder);
  std::string why =
      kind != platform::FileKind::kDirectory ? "there is no folder " + Quoted(folder)
      : readOnly ? "its folder " + Quoted(folder) + " lies on a file system mounted read-only"
                 : "this user may not write in its folder " + Quoted(folder);
  check.report.Fail("a run fails when it creates the output with " + RunWords(refusal) +
                    ", since " + why + ".");
  return true;
}

// Why the form of the output name makes its creation fail.
std::string FormRefusalSaid(const platform::NameFormRefusal& form) {
  if (form.endsInSeparator) {
    return "the name ends in a separator: Windows takes it for the name of a folder, and "
           "creates no file of it. Write the file's name after the separator.";
  }
  return "the name holds " + Quoted(form.forbidden) +
         ", a character that Windows forbids in file names (\" * ? < > |, a : past the drive, "
         "and the characters 1 to 31). Write the name without it.";
}

}  // namespace

void CheckOutputName(Check& check) {
  const ControlReading& reading = check.reading;
  if (!reading.lines[kOutputNameLine].accepted) return;
  const std::string& name = reading.settings.outputName;
  platform::FileKind kind = check.folder.KindOf(name);
  bool taken = check.files.Exists(name);  // the run's test: it stops with "this name is used"
  bool dangling =
      !taken && kind == platform::FileKind::kMissing && check.folder.IsDanglingLink(name);
  check.report.Heading(Topic::kOutput,
                       "Output:    " + Quoted(name) + ", " + OutputState(kind, taken, dangling));
  const std::string folder = platform::FolderPartOf(name);
  if (taken && check.jobDone) {
    check.report.Show("    It holds this job's complete extract: the job is done.");
  } else if (taken) {
    if (kind == platform::FileKind::kRegular) ShowTakenOutput(check, name);
  } else if (dangling) {
    check.report.Fail("a run fails when it creates the output with " + RunWords(kAccessDenied) +
                      ", since a symbolic link that leads nowhere has its name.");
  } else if (platform::NameFormRefusal form = platform::CreationRefusalOfForm(name);
             form.number != 0) {
    // Refused before any folder is looked at, also a folder of that name.
    check.report.Fail("a run fails when it creates the output with " + RunWords(form.number) +
                      ", since " + FormRefusalSaid(form));
  } else if (kind == platform::FileKind::kDirectory) {
    check.report.Fail("a run fails when it creates the output with " + RunWords(kAccessDenied) +
                      ", since a folder has its name.");
  } else if ((kind == platform::FileKind::kMissing || kind == platform::FileKind::kUnknown) &&
             !folder.empty() && OutputFolderRefused(check, name, folder)) {
    // A folder that cannot be searched hides what has the name, too.
  } else if (kind == platform::FileKind::kMissing) {
    if (!folder.empty()) CheckFreeSpace(check, folder);
  } else if (kind == platform::FileKind::kUnknown) {
    check.report.Fail(
        "a run fails when it creates the output: the system refuses to look up "
        "that name (on Windows, the characters \" * ? < > |, the characters 1 to 31 "
        "and a : past the drive are forbidden in names).");
  }
  // A taken name gets the one verdict that a run stops: the warnings tell
  // what a run would create.
  if (!taken) {
    if (auto warning = OutputNameWarning(name)) check.report.Warn(*warning);
    if (auto warning = InvisibleCharacterWarning(kOutputNameLine, name, reading.settings)) {
      check.report.Warn(*warning);
    }
  }
  if (std::string part = platform::PartTheSystemChanges(name); !part.empty()) {
    check.report.Warn("the output name " + Outside(name) + " holds " + Quoted(part) +
                      ", whose closing dot or blank Windows drops: a run names the file " +
                      Quoted(platform::FinalPartOf(name)) + " in the folder " + Quoted(folder) +
                      ". Write the name without it.");
  }
}
