# Compiler settings every target of the project takes through usage
# requirements rather than global flags.

option(SLOTLIST_WARNINGS_AS_ERRORS "Turn every warning into an error (developer and CI builds)" OFF)
option(SLOTLIST_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(SLOTLIST_FUZZ "Build the libFuzzer target slotlist_fuzz (clang only)" OFF)
if(SLOTLIST_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "SLOTLIST_FUZZ needs clang, whose libFuzzer it links; "
                      "${CMAKE_CXX_COMPILER_ID} has none. Configure with the fuzz preset, "
                      "or with -DCMAKE_CXX_COMPILER=clang++.")
endif()

# C++20 and every warning, for product and tests alike. Errors only when
# asked for: a newer compiler's new warning must not fail a user's build.
add_library(slotlist_settings INTERFACE)
target_compile_features(slotlist_settings INTERFACE cxx_std_20)
target_compile_options(slotlist_settings INTERFACE
  $<IF:$<CXX_COMPILER_ID:MSVC>,
    /W4 /permissive- $<$<BOOL:${SLOTLIST_WARNINGS_AS_ERRORS}>:/WX>,
    -Wall -Wextra -Wpedantic -Wconversion -Wshadow $<$<BOOL:${SLOTLIST_WARNINGS_AS_ERRORS}>:-Werror>>)

# valgrind 3.19 cannot read the DWARF 5 that clang 14 writes by default;
# this sets the version only where debug information is asked for.
target_compile_options(slotlist_settings INTERFACE
  $<$<CXX_COMPILER_ID:Clang>:-fdebug-default-version=4>)

# Bounds-checked standard containers in every build, as distributions
# build everything; it costs a compare where a slot is addressed.
target_compile_definitions(slotlist_settings INTERFACE _GLIBCXX_ASSERTIONS)

# Hardening as Debian and Fedora build their packages: a stack protector
# and stack clash probes, control-flow protection where the target has it,
# checked string functions where the optimiser makes them work (they
# conflict with AddressSanitizer), and a GOT that is read-only after
# start-up. Executables are position-independent throughout.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  check_cxx_compiler_flag(-fcf-protection SLOTLIST_HAS_CF_PROTECTION)
  target_compile_options(slotlist_settings INTERFACE
    -fstack-protector-strong -fstack-clash-protection
    $<$<BOOL:${SLOTLIST_HAS_CF_PROTECTION}>:-fcf-protection>)
  if(NOT SLOTLIST_SANITIZE)
    target_compile_definitions(slotlist_settings INTERFACE
      $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
  endif()
  target_link_options(slotlist_settings INTERFACE LINKER:-z,relro,-z,now)
endif()

# MinGW programs link their C++ and C runtimes in, so that slotlist.exe runs
# on a plain Windows machine with no MinGW DLLs beside it. Address space
# randomisation and no-execute data are its linker's defaults; saying so
# keeps them. No link time in the header: one commit, one slotlist.exe.
if(MINGW)
  target_link_options(slotlist_settings INTERFACE
    -static LINKER:--dynamicbase,--nxcompat,--high-entropy-va,--no-insert-timestamp)
endif()

if(SLOTLIST_SANITIZE)
  # Any finding stops the run: a test cannot pass over one.
  set(sanitize -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(slotlist_settings INTERFACE ${sanitize})
  target_link_options(slotlist_settings INTERFACE ${sanitize})
endif()

# The product is built without exceptions: nothing in it throws or catches.
add_library(slotlist_product INTERFACE)
target_compile_options(slotlist_product INTERFACE
  $<IF:$<CXX_COMPILER_ID:MSVC>, /EHs-c-, -fno-exceptions>)
target_compile_definitions(slotlist_product INTERFACE
  $<$<CXX_COMPILER_ID:MSVC>:_HAS_EXCEPTIONS=0>)
target_link_libraries(slotlist_product INTERFACE slotlist_settings)

if(SLOTLIST_FUZZ)
  # Coverage feedback for the fuzzer from the product's code alone: the
  # harness and its model would only slow each run down.
  target_compile_options(slotlist_product INTERFACE -fsanitize=fuzzer-no-link)
  target_link_options(slotlist_product INTERFACE -fsanitize=fuzzer-no-link)
endif()
