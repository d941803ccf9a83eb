# cmake/Checksums.cmake lists this version's packages and no other file:
#   cmake -DCHECKSUMS=cmake/Checksums.cmake -DWORK=FOLDER -P checksums_test.cmake
# FOLDER is made anew, as a package directory that holds this version's
# earlier packages, an older version's and a file of someone's own; a new
# page is packed from elsewhere.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/package ${WORK}/new)
foreach(name IN ITEMS slotlist_1.0.0_amd64.deb slotlist-1.0.0-1.x86_64.rpm
                      slotlist-1.0.0-Linux-x86_64.tar.gz slotlist-1.0.0-web.html
                      slotlist-0.0.1-web.html slotlist_0.9.0_amd64.deb notes.txt)
  file(WRITE ${WORK}/package/${name} "earlier ${name}")
endforeach()
file(WRITE ${WORK}/new/slotlist-1.0.0-web.html "new page")

set(CPACK_PACKAGE_DIRECTORY ${WORK}/package)
set(CPACK_PACKAGE_NAME slotlist)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_FILES ${WORK}/new/slotlist-1.0.0-web.html)
include(${CHECKSUMS})

file(READ ${WORK}/package/SHA256SUMS sums)
string(SHA256 deb "earlier slotlist_1.0.0_amd64.deb")
string(SHA256 rpm "earlier slotlist-1.0.0-1.x86_64.rpm")
string(SHA256 tgz "earlier slotlist-1.0.0-Linux-x86_64.tar.gz")
string(SHA256 page "new page")
set(wanted "${rpm}  slotlist-1.0.0-1.x86_64.rpm\n${tgz}  slotlist-1.0.0-Linux-x86_64.tar.gz\n")
string(APPEND wanted "${page}  slotlist-1.0.0-web.html\n${deb}  slotlist_1.0.0_amd64.deb\n")
if(NOT sums STREQUAL wanted)
  message(FATAL_ERROR "SHA256SUMS lists:\n${sums}expected:\n${wanted}")
endif()
message(STATUS "SHA256SUMS lists this version's four packages, the new page's sum, and no other file")
