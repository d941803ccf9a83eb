# Cross build for 64-bit Windows with MinGW-w64; tests run under Wine.
# The posix thread model gives the std::mutex that GoogleTest needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest, and gtest_discover_tests, run every Windows program through Wine,
# by the script wine-run in the build folder: in a prefix of the build
# folder's own, which the build makes once (see tests/CMakeLists.txt), so
# that nothing is written to the home folder; quietly, and without the
# installers and menu entries that Wine would add. The script execs Wine,
# so that the program gets the very descriptors a test hands it, closed
# ones too.
find_program(SLOTLIST_WINE NAMES wine wine64 REQUIRED)
set(SLOTLIST_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
set(SLOTLIST_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run)
file(WRITE ${SLOTLIST_WINE_RUN} "#!/bin/sh
# Runs a Windows program under Wine, in this build folder's own prefix.
WINEPREFIX='${SLOTLIST_WINE_PREFIX}' WINEDEBUG=-all \\
WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe=d' exec '${SLOTLIST_WINE}' \"$@\"
")
file(CHMOD ${SLOTLIST_WINE_RUN} FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SLOTLIST_WINE_RUN})
