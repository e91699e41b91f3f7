/*
 * Applies the order through a canvas on the object itself or through the renderers from it
 * downwards, as isUI decides.
 */
#include "framework/ui_depth.h"

#include <nlohmann/json.hpp>

#include "host/game_object.h"
#include "host/render/renderer.h"
#include "host/ui/canvas.h"

namespace Gui {

void UIDepth::Refresh() {
  if (isUI)
    SetUIOrder(&transform(), order);
  else
    SetRenderOrder(&transform(), order);
}

void UIDepth::SetUIOrder(host::Transform* ui, int order) {
  if (!ui) return;
  auto* obj = ui->gameObject();
  auto* canvas = obj->GetComponent<host::ui::Canvas>();
  // Canvas and raycaster are added only where absent, so repeated calls do not pile up components.
  if (!canvas) canvas = obj->AddComponent<host::ui::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(order);
  if (!obj->GetComponent<host::ui::GraphicRaycaster>())
    obj->AddComponent<host::ui::GraphicRaycaster>();
}

void UIDepth::SetRenderOrder(host::Transform* t, int order) {
  if (!t) return;
  // Inactive objects are left out by the false, disabled renderers by the test below; both keep
  // their earlier order.
  for (auto* r : t->gameObject()->GetComponentsInChildren<host::Renderer>(false))
    if (r->enabled()) r->sortingOrder = order;
}

}  // namespace Gui
