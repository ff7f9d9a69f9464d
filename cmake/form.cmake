# The form that writes the control file, Vantrimoleks-form.exe: its model
# (form/, portable, built and tested on every system) and, on Windows only,
# its window (form/form_window_win32.cpp, the one file of form/ that calls
# the window API).
add_library(vantrimoleks_form STATIC
  form/served_files.cpp
  form/control_document.cpp
  form/field_text.cpp
  form/column_form.cpp
  form/form_model.cpp
)
target_link_libraries(vantrimoleks_form PUBLIC vantrimoleks_check)
vantrimoleks_target_options(vantrimoleks_form)

# The model's tests, where the unit tests are built.
if(TARGET test_support)
  add_executable(form_tests
    form/control_document_test.cpp
    form/column_form_test.cpp
    form/field_text_test.cpp
    form/form_model_test.cpp
  )
  target_link_libraries(form_tests PRIVATE vantrimoleks_form test_support GTest::gtest_main)
  vantrimoleks_target_options(form_tests)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME form_tests COMMAND form_tests)
  else()
    gtest_discover_tests(form_tests)
  endif()
endif()
