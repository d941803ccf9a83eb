# Compiler settings every target of the project takes through usage
# requirements rather than global flags.

option(SLOTLIST_WARNINGS_AS_ERRORS "Turn every warning into an error (developer and CI builds)" OFF)
option(SLOTLIST_HARDENING "Harden the build as distributions do, where the flags in use do not choose" ON)
option(SLOTLIST_STATIC_RUNTIME "With MinGW, link the compiler's runtimes into the tests, which need them" OFF)
option(SLOTLIST_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(SLOTLIST_FUZZ "Build the libFuzzer harnesses slotlist_fuzz and slotlist_streams_fuzz (clang only)" OFF)
if(SLOTLIST_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "SLOTLIST_FUZZ needs clang, whose libFuzzer it links; "
                      "${CMAKE_CXX_COMPILER_ID} has none. Configure with the fuzz preset, "
                      "or with -DCMAKE_CXX_COMPILER=clang++.")
endif()

# Standard C++20, not a compiler's dialect of it, for product and tests
# alike; every warning, and errors only when asked for: a newer compiler's
# new warning must not fail a user's build.
set(CMAKE_CXX_EXTENSIONS OFF)
add_library(slotlist_settings INTERFACE)
target_compile_features(slotlist_settings INTERFACE cxx_std_20)
target_compile_options(slotlist_settings INTERFACE
  $<IF:$<CXX_COMPILER_ID:MSVC>,
    /W4 /permissive- $<$<BOOL:${SLOTLIST_WARNINGS_AS_ERRORS}>:/WX>,
    -Wall -Wextra -Wpedantic -Wconversion -Wshadow $<$<BOOL:${SLOTLIST_WARNINGS_AS_ERRORS}>:-Werror>>)

# clang runs binaryen's wasm-opt after linking a WebAssembly program at
# any optimisation level but -O0, whenever it finds one on the path, so the
# program's bytes would depend on what else is installed. A link at -O0
# (which changes nothing else there: nothing is optimised at link time)
# leaves the program as the compiler and the linker made it.
target_link_options(slotlist_settings INTERFACE $<$<PLATFORM_ID:WASI>:-O0>)

# valgrind 3.19 cannot read the DWARF 5 that clang 14 writes by default;
# this sets the version only where debug information is asked for.
target_compile_options(slotlist_settings INTERFACE
  $<$<CXX_COMPILER_ID:Clang>:-fdebug-default-version=4>)

# Hardening as Debian and Fedora build their packages: a stack protector
# and stack clash probes, control-flow protection where the target has it,
# checked string functions where the optimiser makes them work (they
# conflict with AddressSanitizer), and a GOT that is read-only after
# start-up. The product checks its own array indexes, in every build
# (list_store/checked.hpp), rather than take _GLIBCXX_ASSERTIONS, whose
# report of a failed check needs the C++ runtime. A packager's flags
# choose first: a flag they give, or turn off, is not added again, which
# would redefine a macro or undo their choice; SLOTLIST_HARDENING=OFF
# leaves all of it to them. Executables are position-independent
# throughout, but in WebAssembly, whose code is never in addressable memory.
include(CheckCXXCompilerFlag)
if(NOT CMAKE_SYSTEM_NAME STREQUAL "WASI")
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
set(given_compile_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
set(given_link_flags "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${build_type}}")

# slotlist_harden(COMPILE|DEFINE|LINK PATTERN FLAG...): FLAG... unless the
# flags in use match PATTERN.
function(slotlist_harden kind pattern)
  if(kind STREQUAL "LINK")
    set(given "${given_link_flags}")
  else()
    set(given "${given_compile_flags}")
  endif()
  if(given MATCHES "${pattern}")
    return()
  elseif(kind STREQUAL "COMPILE")
    target_compile_options(slotlist_settings INTERFACE ${ARGN})
  elseif(kind STREQUAL "DEFINE")
    target_compile_definitions(slotlist_settings INTERFACE ${ARGN})
  else()
    target_link_options(slotlist_settings INTERFACE ${ARGN})
  endif()
endfunction()

if(SLOTLIST_HARDENING AND CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF"
   AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  slotlist_harden(COMPILE "-f(no-)?stack-protector" -fstack-protector-strong)
  slotlist_harden(COMPILE "-f(no-)?stack-clash-protection" -fstack-clash-protection)
  check_cxx_compiler_flag(-fcf-protection SLOTLIST_HAS_CF_PROTECTION)
  if(SLOTLIST_HAS_CF_PROTECTION)
    slotlist_harden(COMPILE "-fcf-protection" -fcf-protection)
  endif()
  if(NOT SLOTLIST_SANITIZE)
    slotlist_harden(DEFINE "_FORTIFY_SOURCE"
      $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
  endif()
  slotlist_harden(LINK "relro" LINKER:-z,relro)
  slotlist_harden(LINK "-z,now|-z now|bindnow" LINKER:-z,now)
endif()

# MinGW programs keep address space randomisation and no-execute data,
# their linker's defaults, by saying so, and no link time in the header:
# one commit, one slotlist.exe. slotlist.exe needs none of MinGW's DLLs;
# the tests do, unless SLOTLIST_STATIC_RUNTIME links them in, so that they
# run on a plain Windows machine, or under Wine, with no DLLs beside them.
if(MINGW)
  if(SLOTLIST_HARDENING)
    target_link_options(slotlist_settings INTERFACE LINKER:--dynamicbase,--nxcompat,--high-entropy-va)
  endif()
  target_link_options(slotlist_settings INTERFACE LINKER:--no-insert-timestamp
    $<$<BOOL:${SLOTLIST_STATIC_RUNTIME}>:-static>)
endif()

if(SLOTLIST_SANITIZE)
  # Any finding stops the run: a test cannot pass over one.
  set(sanitize -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(slotlist_settings INTERFACE ${sanitize})
  target_link_options(slotlist_settings INTERFACE ${sanitize})
endif()

# The product is built without exceptions and without run-time type
# information: nothing in it throws, catches or asks an object's type, and
# it needs nothing of the C++ runtime (see console/CMakeLists.txt).
add_library(slotlist_product INTERFACE)
target_compile_options(slotlist_product INTERFACE
  $<IF:$<CXX_COMPILER_ID:MSVC>, /EHs-c- /GR-, -fno-exceptions -fno-rtti>)
target_compile_definitions(slotlist_product INTERFACE
  $<$<CXX_COMPILER_ID:MSVC>:_HAS_EXCEPTIONS=0>)
target_link_libraries(slotlist_product INTERFACE slotlist_settings)

if(SLOTLIST_FUZZ)
  # Coverage feedback for the fuzzer from the product's code alone: the
  # harness and its model would only slow each run down.
  target_compile_options(slotlist_product INTERFACE -fsanitize=fuzzer-no-link)
  target_link_options(slotlist_product INTERFACE -fsanitize=fuzzer-no-link)
endif()
