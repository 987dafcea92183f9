# Runs a program on input it must refuse: it has to exit non-zero, print
# exactly one line (matching EXPECT, a regular expression) and leave none
# of the paths in ABSENT behind. With AMONG set, the line may come among
# others (a program that logs as it goes).
#   COMMAND: the program and its arguments, '|'-separated
#   EXPECT: the line; ABSENT: '|'-separated paths that must not exist after
#   COPY: optional "from|to": a folder copied afresh before the run, for a
#   program that would write beside its input
if(COPY)
  string(REPLACE "|" ";" copy "${COPY}")
  list(GET copy 0 from)
  list(GET copy 1 to)
  file(REMOVE_RECURSE ${to})
  file(COPY ${from}/ DESTINATION ${to})
endif()
string(REPLACE "|" ";" command "${COMMAND}")
string(REPLACE "|" ";" absent "${ABSENT}")
foreach(path IN LISTS absent)
  file(REMOVE_RECURSE ${path})
endforeach()
execute_process(COMMAND ${command} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(printed "${out}${err}")
if(code EQUAL 0)
  message(FATAL_ERROR "exited 0 on input it should refuse; printed:\n${printed}")
endif()
string(REGEX MATCHALL "\n" newlines "${printed}")
list(LENGTH newlines lines)
if(AMONG)
  if(NOT printed MATCHES "(^|\n)${EXPECT}\n")
    message(FATAL_ERROR "wanted a line matching '${EXPECT}' among:\n${printed}")
  endif()
elseif(NOT lines EQUAL 1 OR NOT printed MATCHES "^${EXPECT}\n$")
  message(FATAL_ERROR "wanted one line matching '${EXPECT}', got ${lines} lines:\n${printed}")
endif()
foreach(path IN LISTS absent)
  if(EXISTS ${path})
    message(FATAL_ERROR "left ${path} behind")
  endif()
endforeach()
