# Compiler settings every target of the project takes through usage
# requirements rather than global flags.

option(SLOTLIST_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(SLOTLIST_FUZZ "Build the libFuzzer target slotlist_fuzz (clang only)" OFF)

# Warnings are errors, for product and tests alike.
add_library(slotlist_settings INTERFACE)
target_compile_options(slotlist_settings INTERFACE
  $<IF:$<CXX_COMPILER_ID:MSVC>,
    /W4 /WX /permissive-,
    -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Werror>)

# valgrind 3.19 cannot read the DWARF 5 that clang 14 writes by default;
# this sets the version only where debug information is asked for.
target_compile_options(slotlist_settings INTERFACE
  $<$<CXX_COMPILER_ID:Clang>:-fdebug-default-version=4>)

# MinGW programs link their C++ and C runtimes in, so that slotlist.exe runs
# on a plain Windows machine with no MinGW DLLs beside it.
if(MINGW)
  target_link_options(slotlist_settings INTERFACE -static)
endif()

if(SLOTLIST_SANITIZE)
  # Any finding stops the run: a test cannot pass over one.
  set(sanitize -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(slotlist_settings INTERFACE ${sanitize})
  target_link_options(slotlist_settings INTERFACE ${sanitize})
endif()

# The product is built without exceptions: nothing in it throws or catches.
add_library(slotlist_product INTERFACE)
target_compile_features(slotlist_product INTERFACE cxx_std_20)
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
