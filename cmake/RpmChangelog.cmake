# slotlist_rpm_changelog(DEBIAN_CHANGELOG RELEASE OUTPUT): the %changelog of
# the RPM, written from the Debian changelog, so that both packages tell
# one history. Each entry's heading takes the date and author of its
# trailer line; its items keep their words.
function(slotlist_rpm_changelog debian release output)
  file(STRINGS ${debian} lines)
  set(changelog "")
  set(items "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[^ ].* \\(([^)]+)\\)")
      set(version ${CMAKE_MATCH_1})
    elseif(line MATCHES "^  \\* (.*)")
      string(APPEND items "- ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^    (.*)")
      string(APPEND items "  ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^ -- (.+)  ([A-Z][a-z][a-z]), ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
      set(day ${CMAKE_MATCH_3})
      if(day LESS 10)
        set(day 0${day})
      endif()
      string(APPEND changelog "* ${CMAKE_MATCH_2} ${CMAKE_MATCH_4} ${day} ${CMAKE_MATCH_5} "
                              "${CMAKE_MATCH_1} - ${version}-${release}\n${items}\n")
      set(items "")
    endif()
  endforeach()
  file(WRITE ${output} "${changelog}")
endfunction()
