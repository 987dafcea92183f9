# Steps the scripted-run tests share.

# The runner headless with a script, in a folder of its own: it must exit
# with `exit` and print every text of `expect`. `args` is a list.
function(run_headless dir script exit expect args)
  file(MAKE_DIRECTORY ${dir})
  execute_process(
    COMMAND ${RUNNER} --headless --script ${script} ${args}
    WORKING_DIRECTORY ${dir}
    RESULT_VARIABLE code
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  message("${dir}:\n${output}")
  if(NOT code EQUAL exit)
    message(FATAL_ERROR "the runner exited with ${code}, expected ${exit}")
  endif()
  foreach(text IN LISTS expect)
    string(FIND "${output}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the runner never printed \"${text}\"")
    endif()
  endforeach()
endfunction()

# Each of `shots` as written into two folders, compared by screenshot_compare
# (COMPARE) within `tolerance` and `share`; every pair is reported before the
# test fails.
function(compare_shots first second shots tolerance share why)
  set(failed FALSE)
  foreach(shot IN LISTS shots)
    execute_process(COMMAND ${COMPARE} ${first}/${shot} ${second}/${shot} ${tolerance} ${share}
      RESULT_VARIABLE code)
    if(NOT code EQUAL 0)
      set(failed TRUE)
    endif()
  endforeach()
  if(failed)
    message(FATAL_ERROR "${why}")
  endif()
endfunction()
