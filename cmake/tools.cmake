# Tools around the program: sample data, the benchmark's own programs, the
# micro-benchmarks, the fuzz targets and the test doubles they share.

# Sample yearly data files for the demo, the tests and the benchmarks.
add_library(sample_data STATIC tools/sample_data.cpp)
target_include_directories(sample_data PUBLIC ${PROJECT_SOURCE_DIR})
vantrimoleks_target_options(sample_data)
# The command vantrimoleks-sample-data, installed beside the program.
add_executable(sample_data_command tools/sample_data_main.cpp)
# The platform's standard streams: the wait for ENTER after a double-click.
target_link_libraries(sample_data_command PRIVATE sample_data vantrimoleks_core)
vantrimoleks_target_options(sample_data_command)
if(WIN32)
  vantrimoleks_windows_resources(sample_data_command Vantrimoleks-sample-data.exe
                                 "Vantrimoleks sample data: writes yearly data files to try it on")
  set_target_properties(sample_data_command PROPERTIES OUTPUT_NAME Vantrimoleks-sample-data)
else()
  set_target_properties(sample_data_command PROPERTIES OUTPUT_NAME vantrimoleks-sample-data)
endif()
if(VANTRIMOLEKS_STATIC AND NOT WIN32)
  target_link_options(sample_data_command PRIVATE -static)
endif()

# The exact floor of the job's system calls, and paired timing of two
# builds (POSIX only): the bench preset builds them.
if(VANTRIMOLEKS_BENCH)
  add_executable(exact_floor bench/exact_floor.cpp)
  target_link_libraries(exact_floor PRIVATE vantrimoleks_core)
  vantrimoleks_target_options(exact_floor)
  if(NOT WIN32)
    add_executable(pair_timer bench/pair_timer.cpp)
    vantrimoleks_target_options(pair_timer)
  endif()
endif()

if(VANTRIMOLEKS_MICRO_BENCH)
  find_package(benchmark REQUIRED)
  add_executable(micro_bench bench/micro_bench.cpp)
  target_link_libraries(micro_bench PRIVATE vantrimoleks_core sample_data benchmark::benchmark)
  vantrimoleks_target_options(micro_bench)
endif()

# In-memory files and plain reference forms, for the tests and fuzz targets.
if(VANTRIMOLEKS_TESTS OR VANTRIMOLEKS_FUZZ)
  add_library(test_doubles STATIC tests/memory_files.cpp tests/reference.cpp)
  target_link_libraries(test_doubles PUBLIC vantrimoleks_core)
  vantrimoleks_target_options(test_doubles)
endif()

if(VANTRIMOLEKS_FUZZ)
  foreach(name number column_list control_reader convert)
    add_executable(${name}_fuzz fuzz/${name}_fuzz.cpp)
    target_link_libraries(${name}_fuzz PRIVATE vantrimoleks_core test_doubles)
    target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
    vantrimoleks_target_options(${name}_fuzz)
  endforeach()
endif()
