/*
 * Hands the interface component types to the component registry in one call and then registers the
 * loaders, once per process.
 */
#include "host/ui/register.h"

#include "host/resources.h"
#include "host/ui/button.h"
#include "host/ui/canvas.h"
#include "host/ui/canvas_group.h"
#include "host/ui/dropdown.h"
#include "host/ui/image.h"
#include "host/ui/input_field.h"
#include "host/ui/layout_group.h"
#include "host/ui/mask.h"
#include "host/ui/raw_image.h"
#include "host/ui/scroll_rect.h"
#include "host/ui/sprite.h"
#include "host/ui/text.h"
#include "host/ui/toggle.h"

namespace host::ui {

void RegisterUiComponents() {
  // The flag is set before the work starts, so a call made during registration returns at once as
  // well. It is never reset.
  static bool done = false;
  if (done) return;
  done = true;
  ComponentRegistry::Register<Canvas, CanvasScaler, GraphicRaycaster, CanvasGroup, Image, RawImage,
                              Text, Button, Toggle, ToggleGroup, Dropdown, InputField, ScrollRect,
                              RectMask2D, Mask, HorizontalLayoutGroup, VerticalLayoutGroup,
                              GridLayoutGroup, ContentSizeFitter, LayoutElement>();
  RegisterUiLoaders();
}

}  // namespace host::ui
