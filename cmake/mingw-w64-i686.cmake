# The 32-bit Windows executable: the 64-bit toolchain file with the i686
# compilers of the same thread flavour.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
set(CMAKE_SYSTEM_PROCESSOR i686)
foreach(variable CMAKE_C_COMPILER CMAKE_CXX_COMPILER CMAKE_RC_COMPILER CMAKE_FIND_ROOT_PATH)
  string(REPLACE x86_64-w64-mingw32 i686-w64-mingw32 ${variable} "${${variable}}")
endforeach()
