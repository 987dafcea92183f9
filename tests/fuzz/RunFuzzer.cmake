# Runs one fuzz target under CTest: TARGET with ARGS, crash files written to
# ARTIFACTS. With CORPUS and SCRATCH set, the run fuzzes a fresh copy of the
# corpus in SCRATCH, leaving the saved corpus as it is.
file(MAKE_DIRECTORY ${ARTIFACTS})
set(inputs)
if(DEFINED SCRATCH)
  file(REMOVE_RECURSE ${SCRATCH})
  file(MAKE_DIRECTORY ${SCRATCH})
  file(COPY ${CORPUS}/ DESTINATION ${SCRATCH})
  set(inputs ${SCRATCH})
endif()
execute_process(COMMAND ${TARGET} -artifact_prefix=${ARTIFACTS} ${ARGS} ${inputs}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TARGET} failed (${result}); reproducers go to ${ARTIFACTS}")
endif()
