# game_module(NAME <name> [DEPS <targets...>] [TEST_DEPS <targets...>])
#
# Builds every .cpp below the calling folder into the static library <name>,
# except files ending in _test.cpp, which form the test program <name>_tests.
# Adding a source file needs no edit here (the globs re-run on build).
# Sources under a testing/ folder are test support: host/testing/ becomes
# host_testing, which every test program links.
function(game_module)
  cmake_parse_arguments(M "" "NAME" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(lib_sources "")
  set(test_sources "")
  foreach(src ${all_sources})
    if(src MATCHES "/host/desktop/")
      # The SDL backend is a library of its own (host/desktop/CMakeLists.txt).
    elseif(src MATCHES "_test\\.cpp$")
      list(APPEND test_sources ${src})
    elseif(NOT src MATCHES "/testdata/" AND NOT src MATCHES "/testing/")
      list(APPEND lib_sources ${src})
    endif()
  endforeach()

  add_library(${M_NAME} STATIC ${lib_sources})
  target_include_directories(${M_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS})
  game_warnings(${M_NAME})
  target_compile_definitions(${M_NAME} PUBLIC GAME_ASSETS_DIR="${GAME_ASSETS_DIR}")

  if(test_sources)
    add_executable(${M_NAME}_tests ${test_sources})
    target_link_libraries(${M_NAME}_tests PRIVATE ${M_NAME} ${M_TEST_DEPS} host_testing GTest::gtest GTest::gmock GTest::gtest_main)
    game_warnings(${M_NAME}_tests)
    gtest_discover_tests(${M_NAME}_tests DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "GAME_TEST=1")
  endif()
endfunction()

function(game_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()
