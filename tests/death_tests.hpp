// Whether death tests run here: they fork, and a forked child that traps
// hangs qemu-i386 and starts Wine's debugger; WASI has no processes to
// fork, and GoogleTest no death tests there.
#pragma once

#include <gtest/gtest.h>

#if defined(SLOTLIST_EMULATED) || !GTEST_HAS_DEATH_TEST
inline constexpr bool DeathTestsRun = false;
#else
inline constexpr bool DeathTestsRun = true;
#endif
inline constexpr const char* DeathTestsSkipped =
    "death tests hang under qemu-i386 and Wine, and WASI has none; the native builds run this";
