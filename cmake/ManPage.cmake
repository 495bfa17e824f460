# Checks that the command line's manual page, written by hand, names every option that its --help
# lists, so the two can't drift apart:
#   cmake -DCLI=<kitvane-cli> -DPAGE=<kitvane-cli.1> -P ManPage.cmake
execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CLI} --help failed: ${status}")
endif()
file(READ ${PAGE} page)
# roff writes a hyphen of an option as "\-".
string(REPLACE "\\-" "-" page "${page}")
string(REGEX MATCHALL "--[a-z][a-z-]*" options "${help}")
list(REMOVE_DUPLICATES options)
set(missing)
foreach(option IN LISTS options)
  string(FIND "${page}" "${option}" at)
  if(at EQUAL -1)
    list(APPEND missing ${option})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "${PAGE} does not describe ${missing}, which kitvane-cli --help lists")
endif()
list(LENGTH options count)
message(STATUS "${PAGE} describes all ${count} options of kitvane-cli --help")
