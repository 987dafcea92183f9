# Plays one script with the same boards through both renderers and compares
# the screenshots each wrote.
#   RUNNER, COMPARE (screenshot_compare), SCRIPT, OUT (a fresh working
#   folder), SHOTS (';'-separated screenshots to compare), TOLERANCE and
#   SHARE (see ScreenshotCompare.cpp),
#   EXPECT (texts both runs must print), ARGS (more runner arguments)
file(REMOVE_RECURSE ${OUT})
separate_arguments(extra UNIX_COMMAND "${ARGS}")
foreach(renderer gles2 sdl)
  file(MAKE_DIRECTORY ${OUT}/${renderer})
  execute_process(
    COMMAND ${RUNNER} --headless --renderer ${renderer} --script ${SCRIPT} ${extra}
    WORKING_DIRECTORY ${OUT}/${renderer}
    RESULT_VARIABLE code
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  message("${renderer}:\n${output}")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the runner with ${renderer} exited with ${code}")
  endif()
  foreach(text IN LISTS EXPECT)
    string(FIND "${output}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the runner with ${renderer} never printed \"${text}\"")
    endif()
  endforeach()
endforeach()
set(failed FALSE)
foreach(shot IN LISTS SHOTS)
  execute_process(
    COMMAND ${COMPARE} ${OUT}/gles2/${shot} ${OUT}/sdl/${shot} ${TOLERANCE} ${SHARE}
    RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    set(failed TRUE)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "the renderers drew different pictures")
endif()
