# Compiler settings every target of the project takes through usage
# requirements rather than global flags.

# Warnings are errors, for product and tests alike.
add_library(slotlist_warnings INTERFACE)
target_compile_options(slotlist_warnings INTERFACE
  $<IF:$<CXX_COMPILER_ID:MSVC>,
    /W4 /WX /permissive-,
    -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Werror>)

# The product is built without exceptions: nothing in it throws or catches.
add_library(slotlist_product INTERFACE)
target_compile_features(slotlist_product INTERFACE cxx_std_20)
target_compile_options(slotlist_product INTERFACE
  $<IF:$<CXX_COMPILER_ID:MSVC>, /EHs-c-, -fno-exceptions>)
target_compile_definitions(slotlist_product INTERFACE
  $<$<CXX_COMPILER_ID:MSVC>:_HAS_EXCEPTIONS=0>)
target_link_libraries(slotlist_product INTERFACE slotlist_warnings)
