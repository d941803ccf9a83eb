# The release for WASI is the stripped program alone, one file that every
# WASI runtime runs, made with the program, as no package of cpack's is:
# package/slotlist-<version>-wasm32-wasi.wasm in SLOTLIST_WASI_RELEASE,
# listed in SHA256SUMS beside it. The WASI build's tests run this file.
set(SLOTLIST_WASI_RELEASE
    ${PROJECT_BINARY_DIR}/package/${PROJECT_NAME}-${PROJECT_VERSION}-wasm32-wasi.wasm)
add_custom_command(OUTPUT ${SLOTLIST_WASI_RELEASE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/package
  COMMAND ${CMAKE_STRIP} -o ${SLOTLIST_WASI_RELEASE} $<TARGET_FILE:slotlist>
  COMMAND ${CMAKE_COMMAND} -DCPACK_PACKAGE_DIRECTORY=${PROJECT_BINARY_DIR}/package
          -DCPACK_PACKAGE_NAME=${PROJECT_NAME} -DCPACK_PACKAGE_VERSION=${PROJECT_VERSION}
          -DCPACK_PACKAGE_FILES=${SLOTLIST_WASI_RELEASE} -P ${PROJECT_SOURCE_DIR}/cmake/Checksums.cmake
  DEPENDS slotlist VERBATIM)
add_custom_target(slotlist_release ALL DEPENDS ${SLOTLIST_WASI_RELEASE})
