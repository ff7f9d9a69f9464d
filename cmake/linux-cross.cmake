# Cross-compiling for another processor's Linux with Debian's cross g++
# (g++-<triple>), included by the toolchain file of each processor, which
# sets VANTRIMOLEKS_CROSS_TRIPLE, CMAKE_SYSTEM_PROCESSOR, the Debian
# architecture of its package and its qemu-user program. Test programs built
# here run under qemu-user; -L names the target's libraries for the
# dynamically linked ones.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${VANTRIMOLEKS_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${VANTRIMOLEKS_CROSS_TRIPLE}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${VANTRIMOLEKS_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VANTRIMOLEKS_QEMU} -L /usr/${VANTRIMOLEKS_CROSS_TRIPLE})
