// The form's window over its model: it shows the model's fields, passes
// every edit to the model and shows what the model and the check say; the
// model alone decides what is written. Its parts: the window and its edits
// (form_window_win32.cpp), the fields and the findings shown
// (form_fields_win32.cpp), Save and the launchers (form_saving_win32.cpp).
#pragma once

#include "form/window_api_win32.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form/check_worker_win32.h"
#include "form/column_form.h"
#include "form/form_controls.h"
#include "form/form_folder.h"
#include "form/form_model.h"
#include "platform/console_process.h"
#include "platform/wide_names_win32.h"

namespace form_window {

inline std::wstring Wide(const std::string& utf8) { return platform::win32::WideOfUtf8(utf8); }
inline std::string Utf8(const std::wstring& wide) { return platform::win32::Utf8Of(wide); }

// The window procedure of the form's window class, which creates the form
// at WM_NCCREATE and deletes it at WM_NCDESTROY.
LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class FormWindow {
 public:
  explicit FormWindow(HWND window) : window_(window) {}
  ~FormWindow() {
    if (font_ != nullptr) ::DeleteObject(font_);
  }
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  // Creates the controls, reads the folder, shows the fields and starts the
  // first check.
  void Create();
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  HWND Item(int id) const { return ::GetDlgItem(window_, id); }
  void SetText(int id, const std::wstring& text) { ::SetWindowTextW(Item(id), text.c_str()); }
  std::string TextOf(int id) const;
  void Layout();
  void ReadFolder();
  void ReadHeader();

  // form_fields_win32.cpp
  void ShowFields();
  void ShowDay(int index);
  void ShowColumns();
  void ShowDelimiter();
  void ShowAsInFile(int index, bool shown);
  void ShowFindings();
  void ShowTitle();
  void TakeColumnsFromList();
  void MoveColumn(int by);

  void Edited();
  void OnCommand(int id, int code);
  LRESULT OnNotify(const NMHDR& header);
  void StartCheck();
  void OnChecked(CheckJob* job);
  void AwaitCheck();
  void WatchLauncher();
  void OnLauncherEnded();

  // form_saving_win32.cpp
  bool Save();
  void StartLauncher(const char* script);
  void EnableLaunching(bool enabled);
  bool MayClose();
  void Status(const std::string& text) { SetText(form_controls::kStatus, Wide(text)); }

  HWND window_;
  HFONT font_ = nullptr;
  UINT dpi_ = 96;
  std::unique_ptr<FormModel> model_;
  std::string cannotSave_;  // why the file may not be saved at all
  std::vector<std::int32_t> years_;
  ColumnNames header_;
  std::int32_t headerYear_ = 0;
  std::vector<ColumnEntry> entries_;
  FormCheck check_;
  bool checked_ = false;
  // The control file as it was read, while Save would mend it, and what the
  // check says of it as it is.
  std::optional<std::string> unmended_;
  std::optional<std::vector<FormFinding>> saveMends_;
  bool filling_ = false;
  HANDLE worker_ = nullptr;
  unsigned generation_ = 0;
  bool checkAgain_ = false;
  // The launcher started last, while its console window is open: the form
  // then runs no check and opens no file of the folder.
  std::unique_ptr<platform::ConsoleProcess> running_;
};

}  // namespace form_window
