# 32-bit ARM Linux with hardware floating point (Debian's armhf: Raspberry Pi
# OS 32-bit).
set(VANTRIMOLEKS_CROSS_TRIPLE arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(VANTRIMOLEKS_DEBIAN_ARCHITECTURE armhf)
set(VANTRIMOLEKS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
