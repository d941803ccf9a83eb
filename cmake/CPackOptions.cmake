# Read by cpack as it packs, once for each generator. A package carries the
# time of the last commit, not the time it was packed, so that one commit
# packs to the same bytes wherever it is built. SOURCE_DATE_EPOCH, when
# set, gives it; else cmake/SourceDate, where git archive wrote it (a
# checkout has a placeholder there); else git, in a checkout.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  file(STRINGS ${CPACK_SLOTLIST_SOURCE_DIR}/cmake/SourceDate epoch LIMIT_COUNT 1)
  if(NOT epoch MATCHES "^[0-9]+$")
    execute_process(COMMAND git log -1 --format=%ct
      WORKING_DIRECTORY ${CPACK_SLOTLIST_SOURCE_DIR}
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "Neither git nor cmake/SourceDate gives the time of slotlist's last commit, "
                        "which dates its packages: set SOURCE_DATE_EPOCH to it, in seconds since 1970.")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()

# A .deb has its licence in Debian's copyright file, so it takes the
# program's component alone, not the licence file again. A .zip has the
# README, the manual page and the licence beside bin instead, for whoever
# unpacks it.
if(CPACK_GENERATOR MATCHES "DEB|RPM" AND NOT CPACK_PACKAGE_CONTACT)
  string(TOLOWER "${CPACK_GENERATOR}" suffix)
  message(FATAL_ERROR "The .${suffix} names whoever packs it: configure with "
                      "-DSLOTLIST_MAINTAINER=\"Your Name <you@example.org>\"")
endif()
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  set(CPACK_COMPONENTS_ALL program)
elseif(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_PRE_BUILD_SCRIPTS ${CPACK_SLOTLIST_SOURCE_DIR}/cmake/ZipLayout.cmake)
endif()

# rpm dates the package and its files by SOURCE_DATE_EPOCH and names no
# build host, so that two builds of one commit are the same bytes; it adds
# no build-id links, which would make the package own folders of /usr/lib;
# and the database it opens as it builds is in the build folder, not the
# home folder, where Debian's rpm keeps its own.
if(CPACK_GENERATOR STREQUAL "RPM")
  set(CPACK_PRE_BUILD_SCRIPTS ${CPACK_SLOTLIST_SOURCE_DIR}/cmake/StagedDates.cmake)
  string(JOIN "\n" CPACK_RPM_SPEC_MORE_DEFINE
    "%define _dbpath %{_topdir}/rpmdb"
    "%define packager ${CPACK_PACKAGE_CONTACT}"
    "%define use_source_date_epoch_as_buildtime 1"
    "%define clamp_mtime_to_source_date_epoch 1"
    "%define _buildhost reproducible"
    "%define _build_id_links none")
endif()
