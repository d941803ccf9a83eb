# Run by cpack after it packs, before it moves the new packages beside the
# earlier ones, and by the WASI build beside its program and its web page:
# SHA256SUMS in the package directory for all of them, in the form that
# `sha256sum -c SHA256SUMS` checks. It lists the packages of this version
# only, each by the name its generator gives it: what else lies in the
# directory, an older version's page or a file of someone's own, this
# build did not make.
set(name ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION})
file(GLOB earlier LIST_DIRECTORIES false
  ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_NAME}_${CPACK_PACKAGE_VERSION}_*.deb
  ${CPACK_PACKAGE_DIRECTORY}/${name}-*.rpm ${CPACK_PACKAGE_DIRECTORY}/${name}-*.tar.gz
  ${CPACK_PACKAGE_DIRECTORY}/${name}-*.zip ${CPACK_PACKAGE_DIRECTORY}/${name}-wasm32-wasi.wasm
  ${CPACK_PACKAGE_DIRECTORY}/${name}-web.html)
set(names "")
foreach(package IN LISTS earlier CPACK_PACKAGE_FILES)
  get_filename_component(package_name ${package} NAME)
  list(APPEND names ${package_name})
  set(path_of_${package_name} ${package})  # a new package replaces an earlier one
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
set(sums "")
foreach(package_name IN LISTS names)
  file(SHA256 ${path_of_${package_name}} sum)
  string(APPEND sums "${sum}  ${package_name}\n")
endforeach()
file(WRITE ${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS "${sums}")
list(JOIN names ", " listed)
message(STATUS "checksums of ${listed}: ${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS")
