# Run by cpack as it stages the .zip: the README, the manual page in plain
# text and the licence beside bin as well, for whoever unpacks the archive
# and looks there first.
file(INSTALL ${CPACK_SLOTLIST_SOURCE_DIR}/README.md ${CPACK_SLOTLIST_SOURCE_DIR}/doc/slotlist.txt
     ${CPACK_SLOTLIST_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_PREFIX})
