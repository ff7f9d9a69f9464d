// The fields and the findings as the window shows them: each field from
// the model, the list of columns with the header's names, the form's notes
// and the check's findings in the list under the fields.
#include "form/form_window_win32.h"

#include <algorithm>

#include "control/control_template.h"
#include "textio/data_layout.h"
#include "textio/text.h"

namespace form_window {

using namespace form_controls;

std::string FormWindow::TextOf(int id) const {
  HWND item = Item(id);
  int length = ::GetWindowTextLengthW(item);
  // One place more than the length leaves room for the terminator that GetWindowTextW writes. The
  // resize then cuts to the count it returns, which leaves the terminator out: length 3 gives 4
  // places, then 3 characters.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(item, text.data(), length + 1)));
  return Utf8(text);
}

// `shown` tells that the field itself can show the value; the text beside it is then emptied and
// hidden. Otherwise that text appears with the value as the file holds it.
void FormWindow::ShowAsInFile(int index, bool shown) {
  HWND item = Item(kAsInFile + index);
  std::string text = shown ? "" : "In the file: " + model_->ValueText(index);
  if (!shown && model_->ValueText(index).empty()) text = "In the file: nothing";
  ::SetWindowTextW(item, Wide(text).c_str());
  ::ShowWindow(item, shown ? SW_HIDE : SW_SHOW);
}

void FormWindow::ShowDay(int index) {
  std::optional<Day> day = model_->DayOf(index);
  // Stays zero without a day: GDT_NONE sets the picker to no date, and the time is not used.
  SYSTEMTIME time{};
  if (day) {
    time.wYear = static_cast<WORD>(day->year);
    time.wMonth = static_cast<WORD>(day->month);
    time.wDay = static_cast<WORD>(day->day);
  }
  DateTime_SetSystemtime(Item(index == kFirstDayLine ? kFirstDay : kLastDay),
                         day ? GDT_VALID : GDT_NONE, &time);
  ShowAsInFile(index, day.has_value());
}

void FormWindow::ShowColumns() {
  std::optional<std::vector<std::int32_t>> columns = model_->Columns();
  // Without header names the list still offers columns up to kCellsPerLine, by number alone. With
  // 40 names, a column 45 in the text is shown as "(past the header)", while column 1 takes
  // names[0], as columns count from 1.
  auto named = static_cast<std::int32_t>(header_.names.size());
  entries_ = ColumnEntries(columns.value_or(std::vector<std::int32_t>{}),
                           named > 0 ? named : kCellsPerLine);
  HWND list = Item(kColumnList);
  filling_ = true;
  ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  ListView_DeleteAllItems(list);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::int32_t column = entries_[i].column;
    std::wstring number = std::to_wstring(column);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = static_cast<int>(i);
    item.pszText = number.data();
    // The column number travels with the row, so TakeColumnsFromList need not parse the text
    // shown.
    item.lParam = column;
    ListView_InsertItem(list, &item);
    std::wstring name = column <= named ? Wide(header_.names[static_cast<std::size_t>(column - 1)])
                        : named > 0     ? L"(past the header)"
                                        : L"";
    ListView_SetItemText(list, static_cast<int>(i), 1, name.data());
    ListView_SetCheckState(list, static_cast<int>(i), entries_[i].ticked);
  }
  ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  filling_ = false;
  // A column text that the list cannot show outranks the reason for absent names, and that reason
  // outranks the count of ticked columns.
  std::string note = header_.whyNone;
  if (!columns) {
    note = "The list cannot show this column text: the findings below tell how a run reads it.";
  } else if (note.empty()) {
    note = std::to_string(columns->size()) + (columns->size() == 1 ? " column" : " columns") +
           " ticked, in their order; the names are those of " + DataFileName(headerYear_) + ".";
  }
  SetText(kColumnNote, Wide(note));
}

void FormWindow::ShowDelimiter() {
  std::optional<char> delimiter = model_->Delimiter();
  // CB_SETCURSEL with -1 leaves nothing selected, for a value that gives no delimiter. A semicolon
  // gives choice 1; a byte outside the table, such as #, gives kOtherChoice and goes into the
  // field for another byte, which is enabled in that case only.
  int choice = -1;
  std::string other;
  if (delimiter) {
    const char* found =
        std::find(std::begin(kDelimiterChoices), std::end(kDelimiterChoices), *delimiter);
    choice = found != std::end(kDelimiterChoices)
                 ? static_cast<int>(found - std::begin(kDelimiterChoices))
                 : kOtherChoice;
    if (choice == kOtherChoice) {
      other = TextOfBytes(std::string(1, *delimiter), kSystemAnsi).value_or("");
    }
  }
  ::SendMessageW(Item(kDelimiter), CB_SETCURSEL, static_cast<WPARAM>(choice), 0);
  SetText(kOtherDelimiter, Wide(other));
  ::EnableWindow(Item(kOtherDelimiter), choice == kOtherChoice);
  ShowAsInFile(kDelimiterLine, delimiter.has_value());
}

// Every field from the model, as after opening or saving.
void FormWindow::ShowFields() {
  filling_ = true;
  ShowDay(kFirstDayLine);
  ShowDay(kLastDayLine);
  // Taken from the reading rather than from Columns(), so a text that the list cannot show still
  // appears as written, but for the blanks at its ends.
  std::string columnText(Trim(model_->reading().lines[kColumnLine].value));
  SetText(kColumnText, Wide(columnText));
  ShowColumns();
  ShowDelimiter();
  std::optional<std::string> code = model_->MissingCode();
  SetText(kMissingCode, Wide(code.value_or("")));
  ShowAsInFile(kMissingCodeLine, code.has_value());
  std::optional<std::string> name = model_->OutputName();
  SetText(kOutputName, Wide(name.value_or("")));
  ShowAsInFile(kOutputNameLine, name.has_value());
  filling_ = false;
  ShowFindings();
  ShowTitle();
}

void FormWindow::ShowTitle() {
  std::wstring title = model_->Dirty() ? L"*" : L"";
  title += Wide(std::string(kControlFileName)) + L" - Vantrimoleks form";
  ::SetWindowTextW(window_, title.c_str());
}

// The form's notes, what the check says of the file on disk that Save
// mends, then the check's findings of the fields' values, one line of the
// list each; and the marks of the fields with an error.
void FormWindow::ShowFindings() {
  HWND list = Item(kFindings);
  ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
  std::vector<std::string> rows;
  if (!cannotSave_.empty()) rows.push_back("Form: " + cannotSave_ + " Save is off.");
  for (const std::string& note : model_->Notes()) rows.push_back("Form: " + note);
  // A mark comes from a value the model refuses or, below, from an error of the check that is tied
  // to a field. What Save mends sets no mark, and while a run is going or the check is pending the
  // refusals alone count.
  bool marked[kControlLineCount] = {};
  for (int index = 0; index < kControlLineCount; ++index) {
    marked[index] = !model_->Refusal(index).empty();
  }
  if (saveMends_ && !saveMends_->empty()) {
    rows.push_back("The check of " + std::string(kControlFileName) +
                   " as it is now, before Save mends it:");
    for (const FormFinding& finding : *saveMends_) {
      rows.insert(rows.end(), finding.lines.begin(), finding.lines.end());
    }
    rows.push_back("The check with the values of the fields, as Save writes them:");
  }
  if (running_) {
    rows.push_back(
        "A run or a summary is going in its own window: the check waits until it "
        "closes.");
  } else if (!checked_) {
    rows.push_back("Checking...");
  } else {
    for (const FormFinding& finding : check_.findings) {
      if (finding.error && finding.field >= 0) marked[finding.field] = true;
      rows.insert(rows.end(), finding.lines.begin(), finding.lines.end());
    }
    // Findings gathered before the failure stay listed above it; the row that tells of no findings
    // needs both to be empty.
    if (!check_.failure.empty()) rows.push_back(check_.failure);
    if (check_.findings.empty() && check_.failure.empty()) {
      rows.push_back("The check finds nothing to warn of.");
    }
  }
  // A list box does not work out its horizontal extent by itself, so the widest row is measured
  // here. The device context starts with the default font, hence font_ is selected for measuring,
  // and the old one goes back before the context is released.
  HDC context = ::GetDC(list);
  HGDIOBJ old = ::SelectObject(context, font_);
  LONG widest = 0;
  for (const std::string& row : rows) {
    std::wstring text = Wide(row);
    ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SIZE size{};
    ::GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &size);
    widest = std::max(widest, size.cx);
  }
  ::SelectObject(context, old);
  ::ReleaseDC(list, context);
  ::SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
  ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(list, nullptr, TRUE);
  for (int index = 0; index < kControlLineCount; ++index) {
    ::ShowWindow(Item(kErrorMark + index), marked[index] ? SW_SHOW : SW_HIDE);
  }
}

// Rebuilds the choice from the rows, top to bottom, so the order in the list becomes the order of
// the columns in the model.
void FormWindow::TakeColumnsFromList() {
  HWND list = Item(kColumnList);
  std::vector<ColumnEntry> entries;
  int count = ListView_GetItemCount(list);
  for (int i = 0; i < count; ++i) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = i;
    ListView_GetItem(list, &item);
    entries.push_back(
        {static_cast<std::int32_t>(item.lParam), ListView_GetCheckState(list, i) != 0});
  }
  entries_ = entries;
  model_->SetColumns(TickedColumns(entries));
  std::size_t ticked = TickedColumns(entries).size();
  SetText(kColumnNote, Wide(std::to_string(ticked) + (ticked == 1 ? " column" : " columns") +
                            " ticked, in their order."));
  // When the model refuses the ticked columns, the text field keeps its former text. filling_ is
  // up around SetText because setting an edit field's text sends the same change notice as typing.
  if (model_->Refusal(kColumnLine).empty()) {
    filling_ = true;
    SetText(kColumnText, Wide(ShortestColumnText(TickedColumns(entries))));
    filling_ = false;
  }
  Edited();
}

void FormWindow::MoveColumn(int by) {
  HWND list = Item(kColumnList);
  int from = ListView_GetNextItem(list, -1, LVNI_SELECTED);
  // The row swaps places with the one `by` rows away. With no selection `from` is -1, and row 0
  // moved by -1 gives `to` -1; both return before anything changes.
  int to = from + by;
  if (from < 0 || to < 0 || to >= ListView_GetItemCount(list)) return;
  filling_ = true;
  // Swap the two entries: number, name, check state.
  wchar_t texts[2][2][512];
  LPARAM params[2];
  BOOL ticks[2];
  int rows[2] = {from, to};
  // Both rows are read in full before either is written, since each write destroys what the other
  // row needs. The column number in lParam must move too: TakeColumnsFromList goes by it.
  for (int k = 0; k < 2; ++k) {
    for (int sub = 0; sub < 2; ++sub) ListView_GetItemText(list, rows[k], sub, texts[k][sub], 512);
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = rows[k];
    ListView_GetItem(list, &item);
    params[k] = item.lParam;
    ticks[k] = ListView_GetCheckState(list, rows[k]);
  }
  for (int k = 0; k < 2; ++k) {
    int other = 1 - k;
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = rows[k];
    item.lParam = params[other];
    ListView_SetItem(list, &item);
    for (int sub = 0; sub < 2; ++sub) ListView_SetItemText(list, rows[k], sub, texts[other][sub]);
    ListView_SetCheckState(list, rows[k], ticks[other]);
  }
  // The selection follows the moved row, so a second press moves the same column on.
  ListView_SetItemState(list, to, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_EnsureVisible(list, to, FALSE);
  filling_ = false;
  // Comes last, once both rows are complete, as it takes the model's columns from what the list
  // holds now.
  TakeColumnsFromList();
}

}  // namespace form_window
