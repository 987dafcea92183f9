# Runs one JVM test class with checked JNI and fails on a non-zero exit or on
# any complaint of the JNI checker, which only warns for many faults.
set(environment)
if(SANITIZER STREQUAL "address")
  # The JVM uses faults on purpose and keeps memory to the end: the sanitizer
  # must leave its signals alone and not count its allocations as leaks.
  set(environment ${CMAKE_COMMAND} -E env LD_PRELOAD=${PRELOAD}
    ASAN_OPTIONS=handle_segv=0:detect_leaks=0:allow_user_segv_handler=1:abort_on_error=1)
elseif(SANITIZER STREQUAL "thread")
  # A race found exits with 66 at the end; the JVM's own are suppressed.
  set(environment ${CMAKE_COMMAND} -E env LD_PRELOAD=${PRELOAD}
    TSAN_OPTIONS=suppressions=${TSAN_SUPPRESSIONS})
endif()
string(REPLACE "|" ";" extra "${EXTRA}")
execute_process(
  COMMAND ${environment} ${JAVA} -Xcheck:jni -cp ${LAUNCHER} tintpool.jvmtest.Launch
    ${CLASSES} ${TEST_CLASS} ${LIBRARY} ${PROBE} ${extra}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output
  TIMEOUT 200)
message("${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_CLASS} ended with ${result}")
endif()
# A native frame holding more local references than it may: "WARNING: JNI
# local refs: 33, exceeds capacity: 32".
if(output MATCHES "WARNING in native method|FATAL ERROR in native method|JNI local refs|exceeds capacity")
  message(FATAL_ERROR "${TEST_CLASS}: the JNI checker complained")
endif()
