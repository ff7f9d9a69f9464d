# 64-bit ARM Linux (Debian's arm64: Raspberry Pi OS 64-bit, most ARM servers).
set(VANTRIMOLEKS_CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(VANTRIMOLEKS_DEBIAN_ARCHITECTURE arm64)
set(VANTRIMOLEKS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
