#pragma once
// A cell inside a scroll view: it forwards its drags to the scroll view
// above it, gives touch feedback (a fade of its canvas group or a slight
// grow, 0.1 s on unscaled time), plays the touch sound "button_001" and
// raises a click on a release that no drag came between.
#include "host/component.h"
#include "host/math.h"
#include "host/ui/canvas_group.h"
#include "host/ui/pointer_event.h"
#include "host/ui/scroll_rect.h"
#include "host/ui/signal.h"

class ScrollRectDrag : public host::Component,
                       public host::ui::PointerDownHandler,
                       public host::ui::PointerUpHandler,
                       public host::ui::BeginDragHandler,
                       public host::ui::DragHandler,
                       public host::ui::EndDragHandler {
 public:
  HOST_COMPONENT(ScrollRectDrag)
  using PointerEventData = host::ui::PointerEvent;
  enum class DragAction { Fade = 0, Scale = 1 };

  // A copy finds its scroll view and group again at its first frame.
  HOST_PROPERTIES(ScrollRectDrag,
                  host::Enum("dragAction", &ScrollRectDrag::dragAction,
                             {{"Fade", DragAction::Fade}, {"Scale", DragAction::Scale}}),
                  host::Field("ShowScale", &ScrollRectDrag::ShowScale),
                  host::Field("NeedClickUpSound", &ScrollRectDrag::NeedClickUpSound),
                  host::Kept(&ScrollRectDrag::mClickable), host::Kept(&ScrollRectDrag::mFadeable))
  void OnFirstFrame() override;
  void OnFrame() override;

  DragAction dragAction = DragAction::Fade;
  host::ui::Signal<PointerEventData&> onClickedEvent;
  host::ui::Signal<> onClick;
  host::ui::Signal<PointerEventData&> onBeginDrag;
  host::ui::Signal<PointerEventData&> onDrag;
  host::ui::Signal<PointerEventData&> onEndDrag;
  bool mClickable = true;
  bool mFadeable = true;
  bool mTouched = false;
  host::ui::CanvasGroup* mCanvasGroup = nullptr;
  host::Transform* mTransform = nullptr;
  host::ui::ScrollRect* mMainScrollRect = nullptr;
  float ShowScale = 1;
  host::Vec3 mSavedScale = host::Vec3::One();
  float mDelayTrackAd = 1;
  bool mOpenTrackTimer = false;
  bool NeedClickUpSound = true;

  void SetClickAble(bool enable) { mClickable = enable; }
  void SetFadeAble(bool enable) { mFadeable = enable; }
  void StartTrackState();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 private:
  void Touch();
  void Untouch();
};
