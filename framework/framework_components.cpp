#include "framework/framework_components.h"

#include "framework/scenes/loading_scene.h"
#include "framework/screen_adapter.h"
#include "host/resources.h"

void RegisterFrameworkComponents() {
  using host::ComponentRegistry;
  ComponentRegistry::Register<LoadingSceneFade>("LoadingSceneFade");
  ComponentRegistry::Register<LoadingBlankScene>("LoadingBlankScene");
  ComponentRegistry::Register<ScreenAdapter>("ScreenAdapter");
}
