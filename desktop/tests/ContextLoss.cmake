# Plays a script that loses the drawing context in the middle of a game,
# and the same script without the loss, and requires the screenshots of the
# two runs to be the same pixel for pixel: before the loss, just after it
# and at the end.
#   RUNNER, COMPARE (screenshot_compare), SCRIPT, OUT (a fresh working
#   folder), SHOTS (';'-separated screenshots), EXPECT (texts the run with
#   the loss must print), ARGS (more runner arguments)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/lost ${OUT}/kept)
file(READ ${SCRIPT} script)
string(REPLACE "losecontext\n" "" kept "${script}")
if(kept STREQUAL script)
  message(FATAL_ERROR "${SCRIPT} never loses the context")
endif()
file(WRITE ${OUT}/kept.txt "${kept}")
separate_arguments(extra UNIX_COMMAND "${ARGS}")
foreach(run lost kept)
  if(run STREQUAL "lost")
    set(script_file ${SCRIPT})
  else()
    set(script_file ${OUT}/kept.txt)
  endif()
  execute_process(
    COMMAND ${RUNNER} --headless --script ${script_file} ${extra}
    WORKING_DIRECTORY ${OUT}/${run}
    RESULT_VARIABLE code
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  message("${run}:\n${output}")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the ${run} run exited with ${code}")
  endif()
  if(run STREQUAL "lost")
    foreach(text IN LISTS EXPECT)
      string(FIND "${output}" "${text}" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "the runner never printed \"${text}\"")
      endif()
    endforeach()
  endif()
endforeach()
set(failed FALSE)
foreach(shot IN LISTS SHOTS)
  execute_process(COMMAND ${COMPARE} ${OUT}/lost/${shot} ${OUT}/kept/${shot} 0 0 RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    set(failed TRUE)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "the game drew differently after the context was lost")
endif()
