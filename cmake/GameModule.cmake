# game_module(NAME <name> [DEPS <targets...>] [TEST_DEPS <targets...>] [OWN_LIBRARIES <folders...>])
#
# Builds every .cpp below the calling folder into the static library <name>,
# except files ending in _test.cpp, which form the test program <name>_tests.
# Adding a source file needs no edit here (the globs re-run on build).
# Sources under a testing/ folder are test support: host/testing/ becomes
# host_testing, which every test program links. OWN_LIBRARIES names
# sub-folders that build as libraries of their own (puzzle/model).
function(game_module)
  cmake_parse_arguments(M "" "NAME" "DEPS;TEST_DEPS;OWN_LIBRARIES" ${ARGN})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub ${M_OWN_LIBRARIES})
    list(FILTER all_sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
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
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(M_NAME STREQUAL "host")
    game_expose(host ${folder} PUBLIC EXCLUDE desktop testing)
  else()
    game_expose(${M_NAME} ${folder} PUBLIC)
  endif()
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

# game_expose(<target> <folder> PUBLIC|PRIVATE [EXCLUDE <entries...>])
#
# Layering: no target has the source root on its include path. Each module
# gets an include root of its own in the build tree, build/include/<folder>,
# holding only a link <folder> -> the source folder, so "<folder>/x.h" is
# found by the target and, through PUBLIC links, by what links it, and by
# nothing else: an include of a layer above fails to compile. EXCLUDE keeps
# sub-folders that are modules of their own (host/desktop) out: then the
# root holds one link per remaining entry of the folder, re-globbed on build.
# The links are made at configure time; none is committed.
function(game_expose target folder scope)
  cmake_parse_arguments(E "" "" "EXCLUDE" ${ARGN})
  string(REPLACE "/" "_" root_name ${folder})
  set(root ${CMAKE_BINARY_DIR}/include/${root_name})
  get_property(done GLOBAL PROPERTY game_expose_${root_name})
  if(NOT done)
    set_property(GLOBAL PROPERTY game_expose_${root_name} TRUE)
    set(link ${root}/${folder})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT E_EXCLUDE)
      if(IS_DIRECTORY ${link} AND NOT IS_SYMLINK ${link})
        file(REMOVE_RECURSE ${link})
      endif()
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${link} SYMBOLIC)
    else()
      if(IS_SYMLINK ${link})
        file(REMOVE ${link})
      endif()
      file(MAKE_DIRECTORY ${link})
      # Entries of an earlier configure go first, so a removed file leaves no link.
      file(GLOB old_entries LIST_DIRECTORIES true ${link}/*)
      foreach(entry ${old_entries})
        file(REMOVE ${entry})
      endforeach()
      file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/${folder}
           ${CMAKE_SOURCE_DIR}/${folder}/*)
      foreach(entry ${entries})
        if(NOT entry IN_LIST E_EXCLUDE)
          file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder}/${entry} ${link}/${entry} SYMBOLIC)
        endif()
      endforeach()
    endif()
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()

function(game_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()
