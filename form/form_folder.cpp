/*
 * Reads the control file for the form, and checks the folder as if an edited version of that file
 * were already in it. CheckFolderWith wraps the edited bytes in a view of the files and a view of
 * the folder, which answer for the control file themselves and ask the disk about the others, then
 * reads the bytes and runs the check into one report. CheckWithControlFile turns that report into
 * records tied to control lines. FindingsSaveMends checks twice, with the bytes as they are and as
 * Save would write them, and keeps what the second check no longer gives.
 */
#include "form/form_folder.h"

#include <algorithm>

#include "check/check_run.h"
#include "check/report.h"
#include "control/control_template.h"
#include "form/control_document.h"
#include "form/served_files.h"
#include "textio/data_layout.h"
#include "textio/io_error.h"
#include "textio/shown_text.h"

namespace {

const std::string kControlName(kControlFileName);

// The files of the folder for the check: the control file from memory,
// every other one opened to inspect it on disk, without a lock.
class EditedFolderFiles final : public ReadOnlyFiles {
 public:
  EditedFolderFiles(ServedFiles& served, DiskFiles& disk)
      : ReadOnlyFiles(served), served_(served), disk_(disk) {}
  int OpenToInspect(const std::string& name, std::unique_ptr<ByteSource>& file,
                    platform::FileKind& kind, std::uint64_t& size) override {
    // The control file never reaches the disk here: its kind, size and bytes all come from memory,
    // so they agree with each other even when the disk holds another version or none.
    if (name != served_.name()) return disk_.OpenToInspect(name, file, kind, size);
    kind = platform::FileKind::kRegular;
    size = served_.bytes().size();
    file = MemorySource(served_.bytes());
    return 0;
  }

 private:
  ServedFiles& served_;
  ReadOnlyDiskFiles disk_;
};

// The folder with the control file in it, whatever the disk holds.
class EditedFolder final : public FolderView {
 public:
  explicit EditedFolder(FolderView& disk) : disk_(disk) {}
  platform::FileKind KindOf(const std::string& name) override {
    return name == kControlName ? platform::FileKind::kRegular : disk_.KindOf(name);
  }
  std::vector<std::string> Names() override {
    std::vector<std::string> names = disk_.Names();
    // The name is added only when the disk lacks it, so the control file is not listed twice.
    bool there = false;
    for (const std::string& name : names) there = there || name == kControlName;
    if (!there) names.push_back(kControlName);
    return names;
  }
  int CreationRefusalOf(const std::string& name, bool& readOnlyMount) override {
    return disk_.CreationRefusalOf(name, readOnlyMount);
  }
  std::optional<std::uint64_t> FreeBytesIn(const std::string& folder) override {
    return disk_.FreeBytesIn(folder);
  }
  bool IsDanglingLink(const std::string& name) override { return disk_.IsDanglingLink(name); }
  platform::ExistingFileLook LookAtExistingFile(const std::string& name) override {
    return disk_.LookAtExistingFile(name);
  }

 private:
  FolderView& disk_;
};

}  // namespace

std::optional<std::string> ReadControlFileBytes(ReadOnlyFiles& files, std::string& why) {
  why.clear();
  std::unique_ptr<ByteSource> file;
  platform::FileKind kind = platform::FileKind::kUnknown;
  std::uint64_t size = 0;
  int number = files.OpenToInspect(kControlName, file, kind, size);
  if (kind == platform::FileKind::kMissing) return std::nullopt;
  // Tested before the buffer is made, so an oversized file costs no memory. A file of exactly
  // 16777216 bytes still passes.
  if (number == 0 && size > kLongestControlFile) {
    file->Close();
    why = kControlName + " is " + std::to_string(size) +
          " bytes long, more than a control file holds: the form does not open it.";
    return std::nullopt;
  }
  std::string bytes;
  if (number == 0) {
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t at = 0;
    // A read may give fewer bytes than asked for, hence the loop. No bytes and no error means the
    // file ended before the size it was opened with; the resize below then drops the unfilled
    // rest.
    while (number == 0 && at < bytes.size()) {
      std::size_t got = 0;
      number = file->Read(bytes.data() + at, bytes.size() - at, got);
      if (got == 0) break;
      at += got;
    }
    bytes.resize(at);
    int closed = file->Close();
    // An error of the read takes precedence; one of closing counts only when the reading went
    // well.
    if (number == 0) number = closed;
  }
  if (number != 0) {
    why = kControlName + " cannot be read: " + ErrorMessage(number) + ".";
    return std::nullopt;
  }
  return bytes;
}

std::vector<std::int32_t> DataYearsPresent(FolderView& folder) {
  std::vector<std::int32_t> years;
  for (std::int32_t year = kFirstDataYear; year <= kLastDataYear; ++year) {
    if (folder.KindOf(DataFileName(year)) == platform::FileKind::kRegular) years.push_back(year);
  }
  return years;
}

namespace {

// The control line that a finding or a remark of `file` and `line`, under
// `topic`, is about: by its line in the control file of `reading`, or by
// the section it stands under; -1 for none.
int FieldOf(const std::string& file, std::uint64_t line, Topic topic,
            const ControlReading& reading) {
  // The line number decides first, as it names the exact control line. The topic is coarser: a
  // finding on the period without such a line goes to the first day, even if it concerns the last.
  if (file == kControlName && line > 0) {
    for (int index = 0; index < kControlLineCount; ++index) {
      if (static_cast<std::uint64_t>(reading.lines[static_cast<std::size_t>(index)].number) ==
          line) {
        return index;
      }
    }
  }
  switch (topic) {
    case Topic::kPeriod:
      return kFirstDayLine;
    case Topic::kColumns:
      return kColumnLine;
    case Topic::kDelimiter:
      return kDelimiterLine;
    case Topic::kMissingCode:
      return kMissingCodeLine;
    case Topic::kOutput:
      return kOutputNameLine;
    default:
      return -1;
  }
}

// The check's report of the folder with `controlFile`, its findings as
// records, and the reading of `controlFile` that they are about.
struct CheckedFolder {
  Report report;
  ControlReading reading;
  std::string failure;
};

void CheckFolderWith(const std::string& controlFile, DiskFiles& disk, FolderView& folder,
                     CheckedFolder& checked) {
  // The reading and the check both work on these served bytes, so the line numbers in the findings
  // match those that FieldOf looks up in the reading.
  ServedFiles served(kControlName, controlFile, &disk);
  EditedFolderFiles files(served, disk);
  EditedFolder edited(folder);
  try {
    checked.reading = ReadControlFileThrough(served);
    CheckFolder(files, edited, checked.report);
  } catch (const IoFailure& failure) {
    // What the report gathered before the failure stays in it, so the form can show both.
    checked.failure = failure.operation + " failed: " + FailureHeadline(failure.number) +
                      ". A run would fail there too.";
  }
}

std::vector<std::string> ShownLines(const std::vector<std::string>& lines,
                                    const platform::CodePage& page) {
  std::vector<std::string> shown;
  for (const std::string& line : lines) shown.push_back(ShownInUtf8(line, page));
  return shown;
}

FormFinding Shown(const Finding& finding, const ControlReading& reading,
                  const platform::CodePage& page) {
  // A report holding this one finding renders it in the report's own words, with its lines apart
  // from those of other findings.
  Report alone;
  alone.Add(finding);
  return {finding.severity == Severity::kError,
          FieldOf(finding.file, finding.line, finding.topic, reading),
          ShownLines(alone.lines(), page)};
}

}  // namespace

FormCheck CheckWithControlFile(const std::string& controlFile, DiskFiles& disk, FolderView& folder,
                               const platform::CodePage& page) {
  CheckedFolder checked;
  CheckFolderWith(controlFile, disk, folder, checked);
  FormCheck check;
  check.status = checked.report.Status();
  check.failure = ShownInUtf8(checked.failure, page);
  for (const Finding& finding : checked.report.findings()) {
    check.findings.push_back(Shown(finding, checked.reading, page));
  }
  for (const RemarkLine& remark : checked.report.remarks()) {
    FormFinding shown{false, FieldOf("", 0, remark.topic, checked.reading),
                      ShownLines({remark.text}, page)};
    // Searched from the end, and base() of the match points just past it. With findings of fields
    // 0, 4 and 5, a remark of field 4 goes in before the 5; one whose field has no finding goes to
    // the end. A second remark of the same field lands after the first.
    auto last = std::find_if(check.findings.rbegin(), check.findings.rend(),
                             [&](const FormFinding& found) { return found.field == shown.field; });
    check.findings.insert(last == check.findings.rend() ? check.findings.end() : last.base(),
                          std::move(shown));
  }
  return check;
}

std::vector<FormFinding> FindingsSaveMends(const std::string& bytes, DiskFiles& disk,
                                           FolderView& folder, const platform::CodePage& page) {
  const ControlDocument document(bytes);
  // Without mendings there is nothing to compare, and two checks of the folder are spared.
  if (!document.mendings().Any()) return {};
  CheckedFolder asItIs;
  CheckFolderWith(bytes, disk, folder, asItIs);
  CheckedFolder mended;
  CheckFolderWith(document.WithValues({}), disk, folder, mended);
  std::vector<std::vector<std::string>> staying;
  for (const Finding& finding : mended.report.findings()) {
    staying.push_back(Shown(finding, mended.reading, page).lines);
  }
  std::vector<FormFinding> found;
  for (const Finding& finding : asItIs.report.findings()) {
    FormFinding shown = Shown(finding, asItIs.reading, page);
    // Findings are matched by their shown lines: one counts as mended when the second check gives
    // none with exactly the same lines.
    if (std::find(staying.begin(), staying.end(), shown.lines) == staying.end()) {
      found.push_back(std::move(shown));
    }
  }
  return found;
}
