# Plays a script that loses the drawing context in the middle of a game,
# and the same script without the loss, and requires the screenshots of the
# two runs to be the same pixel for pixel: before the loss, just after it
# and at the end.
#   RUNNER, COMPARE (screenshot_compare), SCRIPT, OUT (a fresh working
#   folder), SHOTS (';'-separated screenshots), EXPECT (texts the run with
#   the loss must print), ARGS (more runner arguments)
include(${CMAKE_CURRENT_LIST_DIR}/RunnerChecks.cmake)
file(REMOVE_RECURSE ${OUT})
file(READ ${SCRIPT} script)
string(REPLACE "losecontext\n" "" kept "${script}")
if(kept STREQUAL script)
  message(FATAL_ERROR "${SCRIPT} never loses the context")
endif()
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/kept.txt "${kept}")
separate_arguments(extra UNIX_COMMAND "${ARGS}")
run_headless(${OUT}/lost ${SCRIPT} 0 "${EXPECT}" "${extra}")
run_headless(${OUT}/kept ${OUT}/kept.txt 0 "" "${extra}")
compare_shots(${OUT}/lost ${OUT}/kept "${SHOTS}" 0 0 "the game drew differently after the context was lost")
