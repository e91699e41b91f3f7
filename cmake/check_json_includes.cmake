# Fails when a header of the project includes the whole JSON library instead
# of its forward declarations (<nlohmann/json_fwd.hpp>): every source that
# includes such a header pays for compiling it. Test fixtures and the headers
# listed in ALLOWED (types that hold a JSON value) may include it.
#   cmake -DROOT=<source dir> -P cmake/check_json_includes.cmake
cmake_minimum_required(VERSION 3.20)
set(ALLOWED
  host/event_log.h)  # an event holds its parameters by value
file(GLOB_RECURSE headers RELATIVE ${ROOT} ${ROOT}/*.h)
set(offenders "")
foreach(header IN LISTS headers)
  if(header MATCHES "^build" OR header MATCHES "(^|/)(testing|tests)/" OR header MATCHES "test_support"
     OR header IN_LIST ALLOWED)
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
