# Cross build for another Linux architecture with Debian's cross compilers;
# tests run under qemu's user-mode emulator. The target is a GNU triple in
# SLOTLIST_TARGET, such as aarch64-linux-gnu or s390x-linux-gnu.
set(SLOTLIST_TARGET "" CACHE STRING "GNU triple of the target, e.g. aarch64-linux-gnu")
if(NOT SLOTLIST_TARGET)
  message(FATAL_ERROR "Set SLOTLIST_TARGET to the target's GNU triple")
endif()
# try_compile projects configure with this file too: pass the triple on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SLOTLIST_TARGET)

set(CMAKE_SYSTEM_NAME Linux)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR "${SLOTLIST_TARGET}")
set(CMAKE_C_COMPILER ${SLOTLIST_TARGET}-gcc)
set(CMAKE_CXX_COMPILER ${SLOTLIST_TARGET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${SLOTLIST_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# qemu names some architectures its own way.
set(qemu_arch ${CMAKE_SYSTEM_PROCESSOR})
if(qemu_arch MATCHES "^i.86$")
  set(qemu_arch i386)
elseif(qemu_arch STREQUAL "powerpc64le")
  set(qemu_arch ppc64le)
endif()
find_program(SLOTLIST_QEMU qemu-${qemu_arch} REQUIRED)
# ctest, and gtest_discover_tests, run every target program through qemu,
# which finds the target's dynamic loader and libraries in its sysroot.
set(CMAKE_CROSSCOMPILING_EMULATOR ${SLOTLIST_QEMU} -L /usr/${SLOTLIST_TARGET})
