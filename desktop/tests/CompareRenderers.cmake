# Plays one script with the same boards through both renderers and compares
# the screenshots each wrote.
#   RUNNER, COMPARE (screenshot_compare), SCRIPT, OUT (a fresh working
#   folder), SHOTS (';'-separated screenshots to compare), TOLERANCE and
#   SHARE (see ScreenshotCompare.cpp), EXPECT (texts both runs must print),
#   ARGS (more runner arguments)
include(${CMAKE_CURRENT_LIST_DIR}/RunnerChecks.cmake)
file(REMOVE_RECURSE ${OUT})
separate_arguments(extra UNIX_COMMAND "${ARGS}")
foreach(renderer gles2 sdl)
  run_headless(${OUT}/${renderer} ${SCRIPT} 0 "${EXPECT}" "--renderer;${renderer};${extra}")
endforeach()
compare_shots(${OUT}/gles2 ${OUT}/sdl "${SHOTS}" ${TOLERANCE} ${SHARE} "the renderers drew different pictures")
