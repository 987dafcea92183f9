# Runs the desktop runner headless with a script and checks its exit code,
# what it printed and the files it wrote.
#   RUNNER, SCRIPT, OUT (a fresh working folder), EXIT (expected code),
#   EXPECT (';'-separated texts that must be printed), FILES (files that
#   must be written into OUT), ARGS (more runner arguments)
include(${CMAKE_CURRENT_LIST_DIR}/RunnerChecks.cmake)
file(REMOVE_RECURSE ${OUT})
separate_arguments(extra UNIX_COMMAND "${ARGS}")
run_headless(${OUT} ${SCRIPT} ${EXIT} "${EXPECT}" "${extra}")
foreach(name IN LISTS FILES)
  if(NOT EXISTS ${OUT}/${name})
    message(FATAL_ERROR "the runner did not write ${name}")
  endif()
  file(SIZE ${OUT}/${name} size)
  if(size LESS 1000)
    message(FATAL_ERROR "${name} is only ${size} bytes")
  endif()
endforeach()
