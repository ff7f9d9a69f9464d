# The unit tests, beside their code as *_test.cpp, and the end-to-end suite
# in tests/e2e. Built only when GoogleTest is there.

if(WIN32)
  # Holds a file open without sharing, for the end-to-end suite.
  add_executable(hold_file tests/e2e/hold_file.cpp)
  vantrimoleks_target_options(hold_file)
  # Ends as a crash does, for the tests of Vantrimoleks.cmd.
  add_executable(crash_stand_in tests/e2e/crash_stand_in.cpp)
  vantrimoleks_target_options(crash_stand_in)
endif()

if(CMAKE_CROSSCOMPILING)
  # GoogleTest needs std::mutex, which GCC 12 lacks in mingw-w64's win32
  # threads flavour (see cmake/mingw-w64.cmake).
  include(CheckCXXSourceCompiles)
  check_cxx_source_compiles("#include <mutex>\nstd::mutex m;\nint main() { return 0; }"
                            VANTRIMOLEKS_HAS_STD_MUTEX)
  if(NOT VANTRIMOLEKS_HAS_STD_MUTEX)
    message(STATUS "No std::mutex for GoogleTest: the unit tests are not built here "
                   "(the windows-unit preset builds them)")
    return()
  endif()
  # No GoogleTest package for the target: build its sources with it.
  if(NOT EXISTS ${VANTRIMOLEKS_GTEST_SOURCE_DIR}/CMakeLists.txt)
    message(STATUS "No GoogleTest sources in ${VANTRIMOLEKS_GTEST_SOURCE_DIR}: the tests are not "
                   "built (set VANTRIMOLEKS_GTEST_SOURCE_DIR, or apt-get install googletest)")
    return()
  endif()
  add_subdirectory(${VANTRIMOLEKS_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest QUIET)
  if(NOT GTest_FOUND)
    message(STATUS "GoogleTest not found: the tests are not built (apt-get install libgtest-dev)")
    return()
  endif()
endif()
enable_testing()
include(GoogleTest)

# Time limits of the tests (CTest's TIMEOUT, in seconds), far above their
# times on a loaded machine, so that a test that never ends fails and the
# others go on. An in-process unit test takes well under a second; a cross
# build runs each room's unit tests as one start of the emulator (wine,
# qemu-user). The end-to-end tests' limits lie above the harness's deadline
# for one program run, and depend on the runner:
# cmake/end_to_end_time_limits.cmake.
set(VANTRIMOLEKS_UNIT_TEST_TIMEOUT 60)
set(VANTRIMOLEKS_EMULATED_UNIT_TESTS_TIMEOUT 1200)
# Listing a test program's cases may wait for a loaded machine.
set(VANTRIMOLEKS_DISCOVERY_TIMEOUT 120)

# Temporary folders, whole files and the console of an in-process run: no
# code of the program.
add_library(test_support STATIC tests/test_support.cpp)
vantrimoleks_target_options(test_support)
vantrimoleks_headers(test_support tests)
target_compile_definitions(test_support PUBLIC VANTRIMOLEKS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# Every room's unit tests; `cmake --build --target unit_tests` builds them.
add_custom_target(unit_tests)

# vantrimoleks_unit_tests(ROOM [USING LIBRARIES...] SOURCES FILES...): the
# unit tests of ROOM, one program ROOM_tests that links the room's library
# (and through it the rooms below), the test support that USING names and
# nothing of a room above: a call that runs up a floor fails to link here.
function(vantrimoleks_unit_tests room)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USING;SOURCES")
  set(target ${room}_tests)
  add_executable(${target} ${arg_SOURCES})
  vantrimoleks_target_options(${target})
  target_link_libraries(${target} PRIVATE vantrimoleks_${room} test_support ${arg_USING}
                        GTest::gtest_main)
  add_dependencies(unit_tests ${target})
  if(CMAKE_CROSSCOMPILING)
    # One run of each room's suite: every start of an emulated program costs.
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES TIMEOUT ${VANTRIMOLEKS_EMULATED_UNIT_TESTS_TIMEOUT})
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT ${VANTRIMOLEKS_DISCOVERY_TIMEOUT}
                         PROPERTIES TIMEOUT ${VANTRIMOLEKS_UNIT_TEST_TIMEOUT})
  endif()
endfunction()

vantrimoleks_unit_tests(platform SOURCES
  platform/error_numbers_test.cpp
  platform/file_test.cpp
  platform/file_inspect_test.cpp
  platform/folder_test.cpp
  platform/windows_names_test.cpp
  platform/console_pieces_test.cpp
  platform/ansi_code_page_test.cpp
  platform/whole_file_save_test.cpp
  platform/console_process_test.cpp
  platform/name_parts_test.cpp
  platform/output_place_test.cpp
  platform/held_files_test.cpp
)
vantrimoleks_unit_tests(textio USING memory_files SOURCES
  textio/text_test.cpp
  textio/shown_text_test.cpp
  textio/number_test.cpp
  textio/io_error_test.cpp
  textio/console_test.cpp
  textio/files_test.cpp
  textio/disk_files_test.cpp
  textio/line_end_search_test.cpp
  textio/cell_ends_test.cpp
  textio/data_layout_test.cpp
  textio/line_reader_test.cpp
  textio/line_writer_test.cpp
  textio/output_first_test.cpp
)
vantrimoleks_unit_tests(control USING memory_files SOURCES
  control/column_list_test.cpp
  control/control_reader_test.cpp
  control/control_template_test.cpp
)
vantrimoleks_unit_tests(extract USING memory_files reference_forms SOURCES
  extract/row_converter_test.cpp
  extract/yearly_walk_test.cpp
)
vantrimoleks_unit_tests(app USING sample_data SOURCES
  app/run_sequence_test.cpp
)
vantrimoleks_unit_tests(summary SOURCES
  summary/period_hours_test.cpp
  summary/cell_figures_test.cpp
  summary/missing_runs_test.cpp
  summary/summary_test.cpp
  summary/coverage_map_test.cpp
  summary/year_table_test.cpp
)
vantrimoleks_unit_tests(check USING memory_files reference_forms sample_data SOURCES
  check/typos_test.cpp
  check/column_typos_test.cpp
  check/cures_test.cpp
  check/stopped_output_test.cpp
  check/report_test.cpp
  check/data_scan_test.cpp
  check/line_cells_test.cpp
  check/hour_stamps_test.cpp
  check/done_job_test.cpp
  check/no_lock_test.cpp
  check/check_folder_test.cpp
)
vantrimoleks_unit_tests(form USING memory_files reference_forms sample_data SOURCES
  form/control_document_test.cpp
  form/column_form_test.cpp
  form/field_text_test.cpp
  form/form_model_test.cpp
  form/form_folder_test.cpp
)

# The end-to-end suite drives programs from this machine, so it is built for
# this machine only; it can run a Windows build through wine. It runs the
# program just built, or the one VANTRIMOLEKS_PROGRAM names, through
# VANTRIMOLEKS_RUNNER when that is set.
if(NOT CMAKE_CROSSCOMPILING)
  add_executable(e2e_tests
    tests/e2e/e2e_test.cpp
    tests/e2e/fault_test.cpp
    tests/e2e/bounds_test.cpp
    tests/e2e/sweep_test.cpp
    tests/e2e/documents_test.cpp
    tests/e2e/check_test.cpp
    tests/e2e/held_files_test.cpp
    tests/e2e/check_control_test.cpp
    tests/e2e/summary_test.cpp
    tests/e2e/console_names_test.cpp
    tests/e2e/sample_data_test.cpp
    tests/e2e/e2e_support.cpp
    tests/e2e/program_run.cpp)
  target_link_libraries(e2e_tests PRIVATE test_support reference_forms sample_data
                        GTest::gtest_main)
  vantrimoleks_target_options(e2e_tests)
  # Starts each program and tells its peak memory.
  add_executable(measured_start tests/e2e/measured_start.cpp)
  vantrimoleks_target_options(measured_start)
  if(VANTRIMOLEKS_SANITIZE)
    # Only the program is checked; a sanitized starter would double every start's cost.
    target_compile_options(measured_start PRIVATE -fno-sanitize=all)
    target_link_options(measured_start PRIVATE -fno-sanitize=all)
    # The sanitizers' runtime needs more address space than the cases that
    # limit it allow, and keeps freed memory for a while.
    target_compile_definitions(e2e_tests PRIVATE VANTRIMOLEKS_SANITIZED=1)
  endif()
  target_compile_definitions(e2e_tests PRIVATE
    VANTRIMOLEKS_BUILT_PROGRAM="$<TARGET_FILE:vantrimoleks>"
    VANTRIMOLEKS_BUILT_CHECK="$<TARGET_FILE:vantrimoleks_check_command>"
    VANTRIMOLEKS_MEASURED_START="$<TARGET_FILE:measured_start>"
    VANTRIMOLEKS_SAMPLE_DATA="$<TARGET_FILE:sample_data_command>")
  # Their time limits are set when ctest has listed them, by the runner that
  # its environment names.
  gtest_discover_tests(e2e_tests DISCOVERY_TIMEOUT ${VANTRIMOLEKS_DISCOVERY_TIMEOUT}
                       TEST_LIST vantrimoleks_end_to_end_tests)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
               ${PROJECT_SOURCE_DIR}/cmake/end_to_end_time_limits.cmake)
  add_dependencies(e2e_tests vantrimoleks vantrimoleks_check_command measured_start
                   sample_data_command)
endif()
