# Cross-compiling the Windows executable with Debian's mingw-w64. The
# programs start no thread: they are built with its win32 threads flavour,
# since the POSIX one links winpthreads into them, with OpenProcess,
# SuspendThread and GetThreadContext in their imports. GoogleTest needs
# std::mutex, which GCC 12 has only in the POSIX flavour: the unit tests
# are built with VANTRIMOLEKS_MINGW_THREADS=posix (the windows-unit preset).
# Programs built here run through wine when tests run.
if(NOT VANTRIMOLEKS_MINGW_THREADS)
  set(VANTRIMOLEKS_MINGW_THREADS win32)
endif()
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-${VANTRIMOLEKS_MINGW_THREADS})
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-${VANTRIMOLEKS_MINGW_THREADS})
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Test programs built here run under wine, through a script that gives wine a
# fixed address layout and starts it again when wine itself fails.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/run_under_wine.sh)
