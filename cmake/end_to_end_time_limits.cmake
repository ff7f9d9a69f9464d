# Read by ctest once it has listed the end-to-end tests (cmake/tests.cmake):
# the time limit of each, in seconds. It lies well above the harness's
# deadline for one program run (tests/e2e/program_run.h), which ends a test
# whose program never ends, so that the harness reports it. Where ctest's
# environment names a runner (VANTRIMOLEKS_RUNNER: wine or qemu-user, as
# the test presets set it), every start of a program costs more. The tests
# that need longer are named.
set(limit 300)
set(longer 1800)
if(NOT "$ENV{VANTRIMOLEKS_RUNNER}" STREQUAL "")
  set(limit 900)
  set(longer 3600)
endif()
foreach(test IN LISTS vantrimoleks_end_to_end_tests)
  set_tests_properties("${test}" PROPERTIES TIMEOUT ${limit})
endforeach()
# They write or read several GiB, with deadlines of their own for their
# runs (1200 s).
set_tests_properties(EndToEnd.ExtractsAPeriodPastTheFourGiBOffsetOfADataFile
                     EndToEnd.EndsAFileThatNeverEndsWithItsOwnReport
                     PROPERTIES TIMEOUT ${longer})
