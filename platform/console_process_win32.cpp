// Windows side: CreateProcessW with CREATE_NEW_CONSOLE, the system folder's
// cmd.exe named in full (no search of the path), and the script as
// ".\<script>" in the working folder given, as the launchers name the
// programs themselves; cmd's command line then holds no folder's name, whose
// % or ^ it would read. A share's folder (\\server\share\...), which cmd
// cannot take as its working folder, is named in full instead. The command
// follows cmd /c's rule for quotes: the outer pair is taken away.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/console_process.h"
#include "platform/error_numbers.h"
#include "platform/wide_names_win32.h"

namespace platform {
namespace {

class Win32Process final : public ConsoleProcess {
 public:
  explicit Win32Process(HANDLE process) : process_(process) {}
  ~Win32Process() override { ::CloseHandle(process_); }
  bool HasEnded() override { return ::WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }

 private:
  HANDLE process_;
};

}  // namespace

std::unique_ptr<ConsoleProcess> StartInConsole(const std::string& folder, const std::string& script,
                                               int& number) {
  number = 0;
  win32::WideName wideFolder;
  win32::WideName wideScript;
  if (!win32::ToWide(folder, wideFolder) || !win32::ToWide(script, wideScript)) {
    number = kInvalidFilename;
    return nullptr;
  }
  std::wstring full = win32::FullPath(wideFolder.text);
  wchar_t system[MAX_PATH];
  UINT length = ::GetSystemDirectoryW(system, MAX_PATH);
  if (full.empty() || length == 0 || length >= MAX_PATH) {
    number = ErrorNumberOfSystemCode(::GetLastError());
    return nullptr;
  }
  bool share = full.size() > 2 && full[0] == L'\\' && full[1] == L'\\';
  std::wstring named = share ? full + L"\\" + wideScript.text : L".\\" + wideScript.text;
  std::wstring program = std::wstring(system, length) + L"\\cmd.exe";
  std::wstring command = L"cmd.exe /c \"\"" + named + L"\"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_CONSOLE | CREATE_UNICODE_ENVIRONMENT, nullptr, full.c_str(),
                        &startup, &process)) {
    number = ErrorNumberOfSystemCode(::GetLastError());
    return nullptr;
  }
  ::CloseHandle(process.hThread);
  return std::make_unique<Win32Process>(process.hProcess);
}

}  // namespace platform
