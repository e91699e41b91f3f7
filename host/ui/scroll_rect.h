#pragma once
// A scroll view: dragging moves its content inside the viewport (its own
// rectangle unless "viewport" names another), with inertia after release and
// an elastic or clamped edge. The content is a child of the viewport.
// Motion runs on unscaled time, at the late-frame step.
#include "host/math.h"
#include "host/ui/object_ref.h"
#include "host/ui/pointer_event.h"
#include "host/ui/signal.h"
#include "host/ui/ui_behaviour.h"

namespace host::ui {

class ScrollRect : public UiBehaviour,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
 public:
  HOST_COMPONENT(ScrollRect)
  enum class MovementType { Unrestricted, Elastic, Clamped };
  // "content" and "viewport" are paths; motion stays with the original.
  HOST_PROPERTIES(ScrollRect, Field("content", &ScrollRect::content_),
                  Field("viewport", &ScrollRect::viewport_),
                  Field("horizontal", &ScrollRect::horizontal),
                  Field("vertical", &ScrollRect::vertical),
                  Enum("movementType", &ScrollRect::movementType,
                       {{"Unrestricted", MovementType::Unrestricted},
                        {"Elastic", MovementType::Elastic},
                        {"Clamped", MovementType::Clamped}}),
                  Field("elasticity", &ScrollRect::elasticity),
                  Field("inertia", &ScrollRect::inertia),
                  Field("decelerationRate", &ScrollRect::decelerationRate),
                  Field("scrollSensitivity", &ScrollRect::scrollSensitivity))
  void OnHidden() override;
  void OnLateFrame() override;

  Transform* content() const;
  void SetContent(GameObject* content);
  Transform* viewport() const;
  void SetViewport(GameObject* viewport);

  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 1;

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  // 0 at the left or bottom edge of the content, 1 at the right or top.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);

  Signal<Vec2> onValueChanged;

  void OnInitializePotentialDrag(PointerEvent& e) override;
  void OnBeginDrag(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;
  void OnEndDrag(PointerEvent& e) override;
  void OnScroll(PointerEvent& e) override;

 private:
  // Rectangles in the viewport's local space.
  Rect ViewBounds() const;
  Rect ContentBounds() const;
  // How far the content must move to be back in bounds after moving by delta.
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentPosition(Vec2 anchored);
  // Moves the content so that one axis of normalizedPosition() reads value.
  void SetNormalizedAxis(int axis, float value);
  bool ScreenToViewport(Vec2 screen, Vec2& local) const;

  ObjectRef content_;
  ObjectRef viewport_;
  Vec2 velocity_;
  bool dragging_ = false;
  bool scrolling_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 prevPosition_;
  bool hasPrev_ = false;
};

}  // namespace host::ui
