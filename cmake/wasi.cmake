# Cross build for WebAssembly under WASI with clang, the WASI C library and
# libc++ (Debian: wasi-libc, libc++-14-dev-wasm32, libc++abi-14-dev-wasm32,
# libclang-rt-14-dev-wasm32, lld-14, and llvm for its ar and strip); tests
# run under Node.js's WASI.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
# CMake knows no WASI of its own: cmake/Platform/WASI.cmake says what it is.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

# clang finds the WASI C library and libc++ where Debian puts them for this
# target; a sysroot of /usr would hide libc++'s headers behind glibc's.
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# That libc++ has no exceptions: everything, the tests and GoogleTest too,
# is built without them.
set(CMAKE_CXX_FLAGS_INIT -fno-exceptions)
set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest, end_to_end.py and the README's example run a .wasm through Node.js,
# with the process's own standard streams (cmake/wasi-run.mjs).
find_program(SLOTLIST_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SLOTLIST_NODE} ${CMAKE_CURRENT_LIST_DIR}/wasi-run.mjs)
