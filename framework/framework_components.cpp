#include "framework/framework_components.h"

#include "framework/scenes/loading_scene.h"
#include "framework/screen_adapter.h"
#include "framework/ui_depth.h"
#include "framework/utils/utils_components.h"
#include "host/resources.h"

void RegisterFrameworkComponents() {
  using host::ComponentRegistry;
  ComponentRegistry::Register<LoadingSceneFade>("LoadingSceneFade");
  ComponentRegistry::Register<LoadingBlankScene>("LoadingBlankScene");
  ComponentRegistry::Register<ScreenAdapter>("ScreenAdapter");
  ComponentRegistry::Register<Gui::UIDepth>("UIDepth");
  RegisterUtilsComponents();
}
