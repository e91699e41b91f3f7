/*
 * Registers the framework's own component types in one list, then lets the utilities register
 * theirs, so callers need one call.
 */
#include "framework/framework_components.h"

#include "framework/scenes/loading_scene.h"
#include "framework/screen_adapter.h"
#include "framework/ui_depth.h"
#include "framework/utils/utils_components.h"
#include "host/resources.h"

void RegisterFrameworkComponents() {
  using host::ComponentRegistry;
  ComponentRegistry::Register<LoadingSceneFade, LoadingBlankScene, ScreenAdapter, Gui::UIDepth>();
  RegisterUtilsComponents();
}
