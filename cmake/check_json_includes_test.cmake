# Runs check_json_includes.cmake on a small git checkout made in WORK: a copy
# of a header inside a build folder whose name does not start with "build"
# is no offender while git does not track it, and the same header is once it
# is tracked.
#   cmake -DWORK=<empty folder> -P cmake/check_json_includes_test.cmake
cmake_minimum_required(VERSION 3.20)
find_package(Git REQUIRED)
set(check ${CMAKE_CURRENT_LIST_DIR}/check_json_includes.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/host ${WORK}/out/host)
file(WRITE ${WORK}/host/fine.h "#include <nlohmann/json_fwd.hpp>\n")
file(WRITE ${WORK}/out/host/copy.h "#include <nlohmann/json.hpp>\n")
execute_process(COMMAND ${GIT_EXECUTABLE} init -q ${WORK} RESULT_VARIABLE failed)
execute_process(COMMAND ${GIT_EXECUTABLE} -C ${WORK} add host/fine.h RESULT_VARIABLE failed2)
if(failed OR failed2)
  message(FATAL_ERROR "cannot make a git checkout in ${WORK}")
endif()

function(run_check expect_failure)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${check}
                  RESULT_VARIABLE result ERROR_VARIABLE error)
  if(expect_failure AND (result EQUAL 0 OR NOT error MATCHES "out/host/copy\\.h"))
    message(FATAL_ERROR "a tracked offending header was not reported: ${error}")
  elseif(NOT expect_failure AND NOT result EQUAL 0)
    message(FATAL_ERROR "an untracked copy in out/ was reported: ${error}")
  endif()
endfunction()

run_check(FALSE)
execute_process(COMMAND ${GIT_EXECUTABLE} -C ${WORK} add out/host/copy.h)
run_check(TRUE)
file(REMOVE_RECURSE ${WORK})
