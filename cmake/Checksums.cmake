# Run by cpack after it packs, before it moves the new packages beside the
# earlier ones, and by the WASI build beside its program and its web page:
# SHA256SUMS in the package directory for all of them, in the form that
# `sha256sum -c SHA256SUMS` checks.
file(GLOB earlier ${CPACK_PACKAGE_DIRECTORY}/*.deb ${CPACK_PACKAGE_DIRECTORY}/*.rpm
  ${CPACK_PACKAGE_DIRECTORY}/*.tar.gz ${CPACK_PACKAGE_DIRECTORY}/*.zip ${CPACK_PACKAGE_DIRECTORY}/*.wasm
  ${CPACK_PACKAGE_DIRECTORY}/*.html)
set(names "")
foreach(package IN LISTS earlier CPACK_PACKAGE_FILES)
  get_filename_component(name ${package} NAME)
  list(APPEND names ${name})
  set(path_of_${name} ${package})  # a new package replaces an earlier one
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
set(sums "")
foreach(name IN LISTS names)
  file(SHA256 ${path_of_${name}} sum)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE ${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS "${sums}")
