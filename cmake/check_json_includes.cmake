# Fails when a header of the project includes the whole JSON library instead
# of its forward declarations (<nlohmann/json_fwd.hpp>): every source that
# includes such a header pays for compiling it. Test fixtures and the headers
# listed in ALLOWED (types that hold a JSON value) may include it. Only the
# files git tracks are read (build folders and other copies inside the
# checkout are not the project's), or every header outside build* folders
# when ROOT is no git checkout.
#   cmake -DROOT=<source dir> -P cmake/check_json_includes.cmake
cmake_minimum_required(VERSION 3.20)
set(ALLOWED
  host/event_log.h)  # an event holds its parameters by value
find_package(Git QUIET)
set(listed 1)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${ROOT} -c core.quotepath=off ls-files -- "*.h"
                  RESULT_VARIABLE listed OUTPUT_VARIABLE tracked ERROR_QUIET)
endif()
if(listed EQUAL 0)
  string(REPLACE ";" "\\;" tracked "${tracked}")
  string(REPLACE "\n" ";" headers "${tracked}")
else()
  file(GLOB_RECURSE headers RELATIVE ${ROOT} ${ROOT}/*.h)
  list(FILTER headers EXCLUDE REGEX "^build")
endif()
set(offenders "")
foreach(header IN LISTS headers)
  if(header STREQUAL "" OR header MATCHES "(^|/)(testing|tests)/" OR header MATCHES "test_support"
     OR header IN_LIST ALLOWED OR NOT EXISTS ${ROOT}/${header})
    continue()
  endif()
  file(STRINGS ${ROOT}/${header} hits REGEX "^[ \t]*#[ \t]*include[ \t]*<nlohmann/json\\.hpp>")
  if(hits)
    list(APPEND offenders ${header})
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "headers that include <nlohmann/json.hpp> (use <nlohmann/json_fwd.hpp>):\n  ${text}")
endif()
