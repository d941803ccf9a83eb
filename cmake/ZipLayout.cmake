# Run by cpack once it has staged the files of the .zip, before it packs
# them. Whoever unpacks the archive on Windows looks beside bin for the
# README, the manual page in plain text and the licence: each moves there
# from under share, where an install to a prefix keeps them, with CR LF
# line ends, as Windows' own tools show text; dated as the rest
# (SOURCE_DATE_EPOCH, set by CPackOptions.cmake), so that one commit packs
# to the same bytes.
set(root "${CPACK_TEMPORARY_DIRECTORY}")
if(NOT EXISTS "${root}/bin/slotlist.exe")
  message(FATAL_ERROR "ZipLayout.cmake: no bin/slotlist.exe staged in ${root}")
endif()
foreach(document IN ITEMS share/doc/slotlist/README.md share/doc/slotlist/slotlist.txt
                          share/licenses/slotlist/LICENSE)
  file(READ "${root}/${document}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  get_filename_component(name "${document}" NAME)
  file(WRITE "${root}/${name}" "${text}")
  execute_process(COMMAND touch -d "@$ENV{SOURCE_DATE_EPOCH}" "${root}/${name}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(REMOVE_RECURSE "${root}/share")
