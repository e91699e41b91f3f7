# The names of each screen come from its generator (tools/ui_kit.py): run
# with --names, a screen generator writes, for every controller class whose
# nodes it marks, build/generated/screen_names/<Class>.h (the accessors and
# the required-node list, TEMPLATE_NODES in framework/ui/child_accessor.h).
# They are written here, at configure time, and again whenever a generator
# or the kit changes (the build re-runs CMake first), so that a node the code
# uses and the template lacks fails the compile. Nothing is committed.
set(GAME_SCREEN_GENERATORS gen_result_popups gen_level_screens gen_story_screens gen_shop_screens
    gen_task_screens gen_choice_screens gen_promo_screens gen_home_scene gen_editor_scene)
set(GAME_SCREEN_NAMES_DIR ${CMAKE_BINARY_DIR}/generated)

# Templates a generator reads and patches.
set(screen_names_inputs ${CMAKE_SOURCE_DIR}/tools/ui_kit.py ${CMAKE_SOURCE_DIR}/assets/Scenes/GameScene.scene)
foreach(gen ${GAME_SCREEN_GENERATORS})
  list(APPEND screen_names_inputs ${CMAKE_SOURCE_DIR}/tools/${gen}.py)
endforeach()
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${screen_names_inputs})

foreach(gen ${GAME_SCREEN_GENERATORS})
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/${gen}.py --names ${GAME_SCREEN_NAMES_DIR}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "tools/${gen}.py --names failed (${rc}):\n${out}${err}")
  endif()
endforeach()

add_library(screen_names INTERFACE)
target_include_directories(screen_names INTERFACE ${GAME_SCREEN_NAMES_DIR})
target_link_libraries(screen_names INTERFACE framework host)

# A node the code uses and no generator marks fails the compile: the probe
# that asks for an unmarked node must fail for that name alone, its twin
# without it must build.
foreach(kind sees blind)
  set(src ${CMAKE_BINARY_DIR}/screen_names_probe_${kind}.cpp)
  if(kind STREQUAL "blind")
    set(extra " ccNoSuchNode();")
  else()
    set(extra "")
  endif()
  file(CONFIGURE OUTPUT ${src} CONTENT "#include \"host/component.h\"
#include \"screen_names/UILose.h\"
struct ScreenNamesProbe : host::Component {
  TEMPLATE_NODES(UILose)
  void Use() { ccButtonText_Text();${extra} }
};
")
  add_library(screen_names_probe_${kind} OBJECT EXCLUDE_FROM_ALL ${src})
  target_link_libraries(screen_names_probe_${kind} PRIVATE screen_names)
  add_test(NAME tools.screen_names_${kind}_probe
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target screen_names_probe_${kind})
  set_tests_properties(tools.screen_names_${kind}_probe PROPERTIES RESOURCE_LOCK build_tree)
endforeach()
set_tests_properties(tools.screen_names_blind_probe PROPERTIES PASS_REGULAR_EXPRESSION "ccNoSuchNode")

add_test(NAME tools.ui_kit
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/ui_kit_test.py)
