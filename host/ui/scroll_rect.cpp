/*
 * Scrolls by moving the content's anchored position inside the viewport. Drag and wheel events
 * move it at once, while OnLateFrame springs it back from beyond an edge, lets it glide, measures
 * the drag speed and reports changes. CalculateOffset holds the edge rule that these paths share.
 * Bounds are compared in the viewport's local space.
 */
#include "host/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/ui/props.h"

namespace host::ui {
namespace {

// Turns the distance pulled past an edge into the distance shown, which nears viewSize but never
// passes it. For 100 past the edge of a view of 200: (1 - 1 / 1.275) * 200, about 43. The sign
// follows the input.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  float s = over < 0 ? -1.0f : 1.0f;
  return (1 - 1 / ((std::fabs(over) * 0.55f / viewSize) + 1)) * viewSize * s;
}

// A critically damped spring towards target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x) by a polynomial, which stays stable for long frames.
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True once the result has reached or passed the target from the starting side. It then stops
  // there instead of swinging back.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

float& At(Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

}  // namespace

Transform* ScrollRect::content() const {
  auto* o = content_.Get(gameObject());
  return o ? &o->transform() : nullptr;
}

void ScrollRect::SetContent(GameObject* content) {
  content_.Set(content, gameObject());
  // The last position belonged to the old content. Comparing the new one with it would report a
  // false change and a false drag speed.
  hasPrev_ = false;
}

Transform* ScrollRect::viewport() const {
  // An unset viewport means this object's own rectangle, but one that is set and can't be found
  // gives null.
  if (viewport_.empty()) return gameObject() ? &transform() : nullptr;
  auto* o = viewport_.Get(gameObject());
  return o ? &o->transform() : nullptr;
}

void ScrollRect::SetViewport(GameObject* viewport) {
  viewport_.Set(viewport, gameObject());
}

void ScrollRect::OnHidden() {
  // Ends the drag and the glide. Later OnDrag calls do nothing until a new OnBeginDrag.
  dragging_ = false;
  velocity_ = {};
}

Rect ScrollRect::ViewBounds() const {
  auto* v = viewport();
  return v ? v->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
  auto* c = content();
  auto* v = viewport();
  if (!c || !v) return {};
  // Taking all four corners through the viewport's inverse matrix accounts for the content's scale
  // and rotation. The result is the upright box around them.
  auto corners = c->GetWorldCorners();
  Affine toView = v->WorldMatrix().Inverse();
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (auto& w : corners) {
    Vec2 p = toView.Apply(w).xy();
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Returns the shift that brings the content, once moved by delta, back to its edges, or zero if it
// is within them. With a view of 0 to 100 and content of 0 to 300, a delta of 20 leaves a gap of
// 20 at the low end, so the offset is -20.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  auto* c = content();
  if (!c) return offset;
  Rect view = ViewBounds();
  Rect bounds = ContentBounds();
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    float vmin = At(view.min(), axis), vmax = At(view.max(), axis);
    float cmin = At(bounds.min(), axis) + At(delta, axis);
    float cmax = At(bounds.max(), axis) + At(delta, axis);
    // Content smaller than the view rests where its pivot puts it.
    float excess = (vmax - vmin) - (cmax - cmin);
    // Widens the bounds to the size of the view, split by the pivot. For a view of 100, content of
    // 60 and pivot 1, all 40 goes on the low side, so the content's high edge rests at the view's.
    if (excess > 0) {
      float pivot = At(c->pivot(), axis);
      cmin -= excess * pivot;
      cmax += excess * (1 - pivot);
    }
    if (cmin > vmin)
      At(offset, axis) = vmin - cmin;
    else if (cmax < vmax)
      At(offset, axis) = vmax - cmax;
  }
  return offset;
}

// Keeps the present value on a locked axis. SetNormalizedAxis does not come through here and moves
// a locked axis too.
void ScrollRect::SetContentPosition(Vec2 anchored) {
  auto* c = content();
  if (!c) return;
  Vec2 now = c->anchoredPosition();
  if (!horizontal) anchored.x = now.x;
  if (!vertical) anchored.y = now.y;
  c->SetAnchoredPosition(anchored);
}

bool ScrollRect::ScreenToViewport(Vec2 screen, Vec2& local) const {
  auto* v = viewport();
  if (!v) return false;
  // Screen pixels are taken as world coordinates at z = 0.
  local = v->InverseTransformPoint({screen.x, screen.y, 0}).xy();
  return true;
}

Vec2 ScrollRect::normalizedPosition() const {
  Rect view = ViewBounds();
  Rect bounds = ContentBounds();
  Vec2 out;
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = At(bounds.size(), axis) - At(view.size(), axis);
    float vmin = At(view.min(), axis), cmin = At(bounds.min(), axis);
    // With nothing hidden there is no range to divide by, so the answer is just 0 or 1. The small
    // margin absorbs rounding.
    if (hidden <= 0)
      At(out, axis) = vmin > cmin + 0.001f ? 1.0f : 0.0f;
    else
      At(out, axis) = (vmin - cmin) / hidden;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetHorizontalNormalizedPosition(p.x);
  SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
  SetNormalizedAxis(0, x);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
  SetNormalizedAxis(1, y);
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
  auto* c = content();
  if (!c) return;
  Rect view = ViewBounds(), bounds = ContentBounds();
  float hidden = At(bounds.size(), axis) - At(view.size(), axis);
  // This is where the content's low edge has to be: 0 puts the low edges together and 1 the high
  // edges. With 200 hidden and a value of 0.25 it lies 50 below the view's low edge. The value is
  // not clamped.
  float want = At(view.min(), axis) - value * hidden;
  Vec2 a = c->anchoredPosition();
  At(a, axis) += want - At(bounds.min(), axis);
  c->SetAnchoredPosition(a);
}

void ScrollRect::OnInitializePotentialDrag(PointerEvent& e) {
  if (e.button != PointerButton::Left) return;
  // A press stops a glide at once, even if no drag follows.
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEvent& e) {
  if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content()) return;
  if (!ScreenToViewport(e.position, pointerStart_)) return;
  contentStart_ = content()->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEvent& e) {
  if (!dragging_ || e.button != PointerButton::Left || !isActiveAndEnabled() || !content()) return;
  Vec2 local;
  if (!ScreenToViewport(e.position, local)) return;
  // Measured from the start of the drag rather than added up per event, so the rubber-band
  // reduction below is not applied on top of itself.
  Vec2 pos = contentStart_ + (local - pointerStart_);
  Vec2 offset = CalculateOffset(pos - content()->anchoredPosition());
  pos += offset;
  if (movementType == MovementType::Elastic) {
    Rect view = ViewBounds();
    // The offset has already put pos on the edge. Subtracting the reduced pull lets it go past by
    // that much.
    if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.height);
  }
  SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEvent& e) {
  if (e.button != PointerButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEvent& e) {
  if (!isActiveAndEnabled() || !content()) return;
  Vec2 delta = e.scrollDelta;
  // A positive wheel y moves the content down, which shows what lies above.
  delta.y = -delta.y;
  if (vertical && !horizontal) {
    // A view that scrolls one way takes the stronger wheel axis, so a sideways wheel moves a
    // vertical list too.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vec2 pos = content()->anchoredPosition() + delta * scrollSensitivity;
  if (movementType == MovementType::Clamped)
    pos += CalculateOffset(pos - content()->anchoredPosition());
  SetContentPosition(pos);
  scrolling_ = true;
}

void ScrollRect::OnLateFrame() {
  auto* c = content();
  auto* engine = Engine::Instance();
  if (!c || !engine) return;
  float dt = engine->unscaledDeltaTime();
  // The drag speed below divides by dt.
  if (dt <= 0) return;
  Vec2 offset = CalculateOffset({});
  if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
    Vec2 pos = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
        float speed = At(velocity_, axis);
        // After a wheel step the spring is three times slower for this frame, so it fights the
        // wheel less.
        float smooth = scrolling_ ? elasticity * 3 : elasticity;
        At(pos, axis) =
            SmoothDamp(At(pos, axis), At(pos, axis) + At(offset, axis), speed, smooth, dt);
        if (std::fabs(speed) < 1) speed = 0;
        At(velocity_, axis) = speed;
      } else if (inertia) {
        // The rate is the share of speed left after one second, whatever the frame rate: 0.25 over
        // half a second leaves 0.25^0.5 = 0.5.
        At(velocity_, axis) *= std::pow(decelerationRate, dt);
        // Cutting off slow speeds lets the velocity reach exactly zero, which ends this block's
        // work.
        if (std::fabs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
        At(pos, axis) += At(velocity_, axis) * dt;
      } else {
        At(velocity_, axis) = 0;
      }
    }
    if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition());
    SetContentPosition(pos);
  }
  Vec2 now = c->anchoredPosition();
  if (dragging_ && inertia && hasPrev_) {
    Vec2 fresh = (now - prevPosition_) / dt;
    // Smooths the speed that the glide starts from on release. A frame of 0.02 s moves it 20%
    // towards the newest value, and from 0.1 s on it takes that value whole.
    float k = std::min(1.0f, dt * 10);
    velocity_ = velocity_ + (fresh - velocity_) * k;
  }
  if (!horizontal) velocity_.x = 0;
  if (!vertical) velocity_.y = 0;
  // Comparing positions also catches moves made by other code, and reports once per frame. If a
  // listener moves the content, the next frame reports that, because prevPosition_ takes the
  // position read before the call.
  if (hasPrev_ && now != prevPosition_) onValueChanged.Invoke(normalizedPosition());
  prevPosition_ = now;
  hasPrev_ = true;
  scrolling_ = false;
}

}  // namespace host::ui
