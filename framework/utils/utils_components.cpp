#include "framework/utils/utils_components.h"

#include "framework/utils/canvas_scaler_adjust.h"
#include "framework/utils/spring_skeleton.h"
#include "host/render/register.h"
#include "host/resources.h"

void RegisterUtilsComponents() {
  host::RegisterRenderComponents();
  host::ComponentRegistry::Register<Nubo::SpringSkeleton>("SpringSkeleton");
  host::ComponentRegistry::Register<CanvasScalerAdjust>("CanvasScalerAdjust");
}
