/*
 * Places root canvases over the screen and works out their scale and drawing order. Showing a
 * canvas registers it with the UI system and, for a root, fits its rectangle at once; hiding it
 * unregisters it. Walks up the ancestors skip disabled canvases, so enabling or disabling one can
 * change which canvas below it counts as root, whose scaler applies and whose order is inherited.
 */
#include "host/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "host/game_object.h"
#include "host/ui/props.h"
#include "host/ui/ui_system.h"

namespace host::ui {
namespace {

Canvas* EnabledCanvasOn(const GameObject* o) {
  for (auto& c : o->components())
    if (auto* cv = ComponentCast<Canvas>(c.get()); cv && cv->enabled()) return cv;
  return nullptr;
}

}  // namespace

void Canvas::OnWake() {
  if (auto* ui = UiSystem::Current()) serial_ = ui->NextCanvasSerial();
}

void Canvas::OnShown() {
  if (auto* ui = UiSystem::Current()) {
    ui->AddCanvas(this);
    if (isRootCanvas()) FitToScreen();
  }
}

void Canvas::OnHidden() {
  if (auto* ui = UiSystem::Existing()) ui->RemoveCanvas(this);
}

bool Canvas::isRootCanvas() const {
  for (auto* p = gameObject()->parent(); p; p = p->parent())
    if (EnabledCanvasOn(p)) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (auto* p = gameObject()->parent(); p; p = p->parent())
    if (auto* c = EnabledCanvasOn(p)) root = c;
  return root;
}

float Canvas::scaleFactor() const {
  auto* root = const_cast<Canvas*>(this)->rootCanvas();
  auto* ui = UiSystem::Current();
  Vec2 screen = ui ? ui->screenSize() : Vec2{720, 1280};
  if (auto* s = root->gameObject()->GetComponent<CanvasScaler>(); s && s->enabled())
    return s->ComputeScale(screen, ui ? ui->designScreen() : Vec2{});
  return 1;
}

int Canvas::renderOrder() const {
  if (overrideSorting_ || isRootCanvas()) return sortingOrder_;
  // The nearest enabled canvas above answers for its own parents in turn, so the climb ends at the
  // first one that overrides sorting or is root.
  for (auto* p = gameObject()->parent(); p; p = p->parent())
    if (auto* c = EnabledCanvasOn(p)) return c->renderOrder();
  return sortingOrder_;
}

void Canvas::ForceUpdateCanvases() {
  if (auto* ui = UiSystem::Current()) ui->Layout();
}

void Canvas::FitToScreen() {
  auto* ui = UiSystem::Current();
  if (!ui) return;
  Vec2 screen = ui->screenSize();
  float s = scaleFactor();
  if (s <= 0) s = 1;
  auto& t = transform();
  t.MakeRect();
  t.SetAnchorMin({0, 0});
  t.SetAnchorMax({0, 0});
  t.SetPivot({0.5f, 0.5f});
  // With both anchors at one point the size delta is the whole size: a screen 1080 pixels wide at
  // scale 1.5 gives 720 units, which the local scale turns back into 1080 pixels.
  t.SetSizeDelta(screen / s);
  t.SetLocalEulerAngles({0, 0, 0});
  t.SetLocalScale({s, s, 1});
  if (gameObject()->parent())
    t.SetPosition({screen.x / 2, screen.y / 2, 0});
  else
    t.SetAnchoredPosition(screen / 2);
}

float CanvasScaler::ComputeScale(Vec2 screen, Vec2 design) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // The inner call leaves design at zero, so it goes no deeper. With reference 768 x 1280, design
  // 720 x 1280 and the width matched it gives 0.9375; a 1080 x 2340 screen multiplies that by
  // min(1.5, 1.83), for a scale of 1.40625 and a canvas 768 units wide.
  if (design.x > 0 && design.y > 0 && screen.x > 0 && screen.y > 0)
    return ComputeScale(design) * std::min(screen.x / design.x, screen.y / design.y);
  float sx = screen.x / referenceResolution.x, sy = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
      return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Blend in log space so that halving and doubling weigh the same.
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // With sx = 2, sy = 0.5 and m = 0.5 the logs 1 and -1 cancel to a scale of 1, where a plain
  // average would give 1.25.
  return std::exp2(std::log2(sx) * (1 - m) + std::log2(sy) * m);
}

}  // namespace host::ui
