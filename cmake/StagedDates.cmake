# Run by cpack once it has staged the files of an RPM, before rpm packs
# them: every staged file is dated at SOURCE_DATE_EPOCH (set by
# CPackOptions.cmake). rpm clamps newer dates down to it but keeps older
# ones, so that without this a checkout older than its last commit would
# pack other bytes.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
if(staged)
  execute_process(COMMAND touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" ${staged} COMMAND_ERROR_IS_FATAL ANY)
endif()
