/*
 * Hands the framework's component types to the host's registry in one call; a further component
 * that templates are to use has to join this list.
 */
#include "framework/ui/framework_ui_components.h"

#include "framework/ui/auto_destory.h"
#include "framework/ui/image_effect.h"
#include "framework/ui/popup_panel.h"
#include "framework/ui/scroll_rect_drag.h"
#include "framework/ui/scroll_rect_swapper_grid.h"
#include "framework/ui/tessel_event.h"
#include "framework/ui/tips.h"
#include "host/resources.h"

void RegisterFrameworkUiComponents() {
  using host::ComponentRegistry;
  ComponentRegistry::Register<TesselEvent, Tips, AutoDestory, ImageEffect, ScrollRectDrag,
                              ScrollRectSwapperGrid, PopupPanel>();
}
