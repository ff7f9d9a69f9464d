# Tools around the program: sample data, the benchmark's own programs, the
# micro-benchmarks and the fuzz targets.

# Sample yearly data files for the demo, the tests and the benchmarks.
# It stands on textio/: the platform's files, which create a data file as the
# program creates its output, and the layout of the data files.
add_library(sample_data STATIC tools/sample_data.cpp)
vantrimoleks_target_options(sample_data)
vantrimoleks_headers(sample_data tools)
target_link_libraries(sample_data PUBLIC vantrimoleks_textio)
# The command vantrimoleks-sample-data, installed beside the program.
add_executable(sample_data_command tools/sample_data_main.cpp)
# The platform's standard streams: the wait for ENTER after a double-click.
target_link_libraries(sample_data_command PRIVATE sample_data vantrimoleks_platform)
vantrimoleks_shipped_program(sample_data_command Vantrimoleks-sample-data
                             "Vantrimoleks sample data: writes yearly data files to try it on")

# The exact floor of the job's system calls, and paired timing of two
# builds (POSIX only): the bench preset builds them.
if(VANTRIMOLEKS_BENCH)
  add_executable(exact_floor bench/exact_floor.cpp)
  target_link_libraries(exact_floor PRIVATE vantrimoleks_platform)
  vantrimoleks_target_options(exact_floor)
  # The floor pays what the program pays to start, and no more.
  vantrimoleks_link_like_the_program(exact_floor)
  if(NOT WIN32)
    add_executable(pair_timer bench/pair_timer.cpp)
    vantrimoleks_target_options(pair_timer)
  endif()
endif()

if(VANTRIMOLEKS_MICRO_BENCH)
  find_package(benchmark REQUIRED)
  add_executable(micro_bench bench/micro_bench.cpp)
  target_link_libraries(micro_bench PRIVATE vantrimoleks_extract sample_data benchmark::benchmark)
  vantrimoleks_target_options(micro_bench)
endif()

# One target for each fuzz/NAME_fuzz.cpp, with its seeds in fuzz/corpus/NAME
# (scripts/test.sh runs every one).
if(VANTRIMOLEKS_FUZZ)
  file(GLOB fuzz_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/*_fuzz.cpp)
  foreach(source ${fuzz_sources})
    get_filename_component(name ${source} NAME_WE)
    string(REGEX REPLACE "_fuzz$" "" name ${name})
    add_executable(${name}_fuzz ${source})
    target_link_libraries(${name}_fuzz PRIVATE vantrimoleks_extract memory_files reference_forms)
    target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
    vantrimoleks_target_options(${name}_fuzz)
  endforeach()
endif()
