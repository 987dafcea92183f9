# Runs the desktop runner headless with a script and checks its exit code,
# what it printed and the files it wrote.
#   RUNNER, SCRIPT, OUT (a fresh working folder), EXIT (expected code),
#   EXPECT (';'-separated texts that must be printed), FILES (files that
#   must be written into OUT), ARGS (more runner arguments)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
separate_arguments(extra UNIX_COMMAND "${ARGS}")
execute_process(
  COMMAND ${RUNNER} --headless --script ${SCRIPT} ${extra}
  WORKING_DIRECTORY ${OUT}
  RESULT_VARIABLE code
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
message("${output}")
if(NOT code EQUAL EXIT)
  message(FATAL_ERROR "the runner exited with ${code}, expected ${EXIT}")
endif()
foreach(text IN LISTS EXPECT)
  string(FIND "${output}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the runner never printed \"${text}\"")
  endif()
endforeach()
foreach(name IN LISTS FILES)
  if(NOT EXISTS ${OUT}/${name})
    message(FATAL_ERROR "the runner did not write ${name}")
  endif()
  file(SIZE ${OUT}/${name} size)
  if(size LESS 1000)
    message(FATAL_ERROR "${name} is only ${size} bytes")
  endif()
endforeach()
