# Checks that the layering holds (game_expose in GameModule.cmake): each
# probe is a one-line source that includes one header, compiled as a target
# that links one module. A "sees" probe must build; a "blind" probe must
# fail for that header alone (not found). Each pair shows the header exists
# and which modules cannot reach it. The tests build the probes through the
# build tool, one at a time.
set(GAME_PROBE_DIR ${CMAKE_BINARY_DIR}/layering)

function(game_layering_probe module expect header)
  string(MAKE_C_IDENTIFIER "${module}_${expect}_${header}" id)
  set(src ${GAME_PROBE_DIR}/${id}.cpp)
  file(CONFIGURE OUTPUT ${src} CONTENT "#include \"${header}\"\n")
  add_library(probe_${id} OBJECT EXCLUDE_FROM_ALL ${src})
  target_link_libraries(probe_${id} PRIVATE ${module})
  add_test(NAME layering.${module}_${expect}_${header}
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target probe_${id})
  set_tests_properties(layering.${module}_${expect}_${header} PROPERTIES RESOURCE_LOCK build_tree)
  if(expect STREQUAL "blind")
    # gcc: "x.h: No such file or directory"; clang: "'x.h' file not found".
    string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "${header}")
    set_tests_properties(layering.${module}_${expect}_${header} PROPERTIES
      PASS_REGULAR_EXPRESSION "${pattern}'?:? (No such file|file not found)")
  elseif(NOT expect STREQUAL "sees")
    message(FATAL_ERROR "game_layering_probe: expect sees or blind, not ${expect}")
  endif()
endfunction()

# Upward and sideways includes, each beside the module that owns the header.
game_layering_probe(core sees core/config/config_enum.h)
game_layering_probe(host blind core/config/config_enum.h)
game_layering_probe(framework blind core/config/config_enum.h)
game_layering_probe(host_desktop sees host/desktop/desktop.h)
game_layering_probe(host blind host/desktop/desktop.h)
game_layering_probe(host_testing sees host/testing/test_support.h)
game_layering_probe(host blind host/testing/test_support.h)
game_layering_probe(puzzle sees puzzle/puzzle_components.h)
game_layering_probe(core blind puzzle/puzzle_components.h)
game_layering_probe(results blind puzzle/puzzle_components.h)
game_layering_probe(puzzle_model sees puzzle/model/board.h)
game_layering_probe(puzzle_model blind host/game_object.h)
game_layering_probe(puzzle_model blind puzzle/game_scene.h)
game_layering_probe(home sees home/home_components.h)
game_layering_probe(puzzle blind home/home_components.h)
game_layering_probe(makeover sees makeover/makeover_components.h)
game_layering_probe(shop blind makeover/makeover_components.h)
game_layering_probe(app_support sees app/script.h)
game_layering_probe(crosspromo blind app/script.h)
