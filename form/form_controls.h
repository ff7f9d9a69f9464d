// The identifiers of the form's window and its controls, which the window
// gives them and its test finds them by.
#pragma once

namespace form_controls {

inline constexpr const wchar_t* kWindowClass = L"VantrimoleksForm";

enum Id : int {
  kClose = 2,  // IDCANCEL: Esc and the Close button
  kFirstDay = 101,
  kLastDay,
  kYears,       // the years whose data files are here
  kColumnList,  // the list of columns, with check boxes
  kColumnUp,
  kColumnDown,
  kColumnText,      // the column list as text
  kColumnNote,      // what the list offers, or why no names
  kDelimiter,       // the choice of delimiters
  kOtherDelimiter,  // one other byte
  kMissingCode,
  kOutputName,
  kFindings,  // the check's findings and the form's notes, one line each
  kStatus,    // what Save, a run or the check did last
  kSave,      // the default button
  kSaveAndRun,
  kSummary,
  // Beside each field: its value as the file holds it, where the field
  // cannot show it, and the mark of an error.
  kAsInFile = 140,   // + the line's index, 0 to 5
  kErrorMark = 150,  // + the line's index
};

// The entries of the delimiter's choice, in their order.
inline constexpr char kDelimiterChoices[] = {'\t', ';', ',', ' ', '|'};
inline constexpr int kOtherChoice = 5;

}  // namespace form_controls
