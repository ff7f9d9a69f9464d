# The form that writes the control file, Vantrimoleks-form.exe, on Windows
# only: its window (the files form/*_win32.cpp, the only files of form/ that
# call the window API) over the room vantrimoleks_form of CMakeLists.txt,
# the portable model, whose tests cmake/tests.cmake builds on every system.

# The window, on Windows: a program of the GUI subsystem with wWinMain, per
# monitor DPI awareness (v2, and v1 where Windows 8.1 knows no more) and the
# common controls 6, besides the version resource and the manifest of the
# other programs.
if(WIN32)
  add_executable(vantrimoleks_form_window WIN32
    form/form_main_win32.cpp form/form_window_win32.cpp form/form_fields_win32.cpp
    form/form_saving_win32.cpp form/window_layout_win32.cpp form/check_worker_win32.cpp)
  target_link_libraries(vantrimoleks_form_window PRIVATE vantrimoleks_form comctl32)
  target_link_options(vantrimoleks_form_window PRIVATE -municode)
  string(CONCAT VANTRIMOLEKS_MANIFEST_SETTINGS
    "\n      <ws1:dpiAware>true/pm</ws1:dpiAware>"
    "\n      <ws2:dpiAwareness>PerMonitorV2, PerMonitor</ws2:dpiAwareness>")
  string(CONCAT VANTRIMOLEKS_MANIFEST_DEPENDENCY
    "\n  <dependency>\n    <dependentAssembly>\n      <assemblyIdentity type=\"win32\" "
    "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"\n"
    "                        processorArchitecture=\"*\" publicKeyToken=\"6595b64144ccf1df\" "
    "language=\"*\"/>\n    </dependentAssembly>\n  </dependency>")
  vantrimoleks_shipped_program(vantrimoleks_form_window Vantrimoleks-form
                               "Vantrimoleks form: writes the control file")
  unset(VANTRIMOLEKS_MANIFEST_SETTINGS)
  unset(VANTRIMOLEKS_MANIFEST_DEPENDENCY)
  install(TARGETS vantrimoleks_form_window RUNTIME DESTINATION .)
endif()

# The window test's driver, which works the form through its window messages
# and keeps a picture of it (scripts/check_form_window.sh).
if(WIN32 AND VANTRIMOLEKS_TESTS)
  add_executable(form_driver tests/form/form_driver.cpp tests/form/png_writer.cpp)
  vantrimoleks_headers(form_driver form)
  vantrimoleks_headers(form_driver tests)
  target_link_options(form_driver PRIVATE -municode)
  vantrimoleks_target_options(form_driver)
endif()

# The window test's witness on Linux of every open of a file in the form's
# folder, by wine's programs too (scripts/check_form_window.sh).
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CMAKE_CROSSCOMPILING AND VANTRIMOLEKS_TESTS)
  add_executable(watch_opens tests/form/watch_opens.cpp)
  vantrimoleks_target_options(watch_opens)
endif()
