#pragma once
// The press button of every screen: feedback while pressed (a fade, a
// scale-up or a lift, each 0.1 s on unscaled time), a light haptic tap on
// press, and the click on a release inside the button, with the click sound
// "1003". Dragging out of the button releases the press; dragging back in
// presses again. Screens bind clicks by adding handlers to onClick (or by
// setting onClickedEvent) and switch a button off by disabling the
// component, which then receives no pointer events.
//
// Template properties ({"type": "CustomButton", ...}):
//   "touchAction"       "none" | "Fade" | "Scale" | "UpMove" (or 0 to 3)
//   "ShowScale"         rest scale multiplier, 1
//   "NeedClickUpSound"  bool, true
#include <functional>
#include <string>

#include "host/component.h"
#include "host/math.h"
#include "host/ui/pointer_event.h"
#include "host/ui/signal.h"

namespace host::ui {
class CanvasGroup;
}

class CustomButton : public host::Component,
                     public host::ui::PointerDownHandler,
                     public host::ui::PointerUpHandler,
                     public host::ui::BeginDragHandler,
                     public host::ui::DragHandler,
                     public host::ui::EndDragHandler {
 public:
  HOST_COMPONENT(CustomButton)

  enum class TouchAction { none = 0, Fade = 1, Scale = 2, UpMove = 3 };
  using onClickEvent = std::function<void(host::ui::PointerEvent&)>;

  // A copy keeps the template's settings; handlers and state start anew.
  HOST_PROPERTIES(CustomButton,
                  host::Enum("touchAction", &CustomButton::touchAction,
                             {{"none", TouchAction::none},
                              {"Fade", TouchAction::Fade},
                              {"Scale", TouchAction::Scale},
                              {"UpMove", TouchAction::UpMove}}),
                  host::Field("ShowScale", &CustomButton::ShowScale),
                  host::Field("NeedClickUpSound", &CustomButton::NeedClickUpSound))

  TouchAction touchAction = TouchAction::none;
  // Runs on a click only while onClick has no handler.
  onClickEvent onClickedEvent;
  host::ui::Signal<> onClick;
  std::function<void()> onTouchBegin;
  std::function<void()> onTouchEnd;
  bool NeedClickUpSound = true;
  host::ui::CanvasGroup* mCanvasGroup = nullptr;
  host::Transform* mTransform = nullptr;
  std::string mActionKey = "mActionKey";
  bool mTouched = false;
  bool mEnabled = true;
  float ShowScale = 1;
  host::Vec3 mSavedScale = host::Vec3::One();
  host::Vec3 mSavedLocalPosition = host::Vec3::One();
  host::Vec3 mToLocalPosiotion = host::Vec3::One();
  float mDelayTrackAd = 1;
  bool mOpenTrackTimer = false;

  void setEnable(bool enable) { mEnabled = enable; }
  bool getEnable() const { return mEnabled; }
  void DoUnTouch() { Untouch(); }
  void KillDotween();
  void StartTrackState();

  void OnPointerDown(host::ui::PointerEvent& e) override;
  void OnPointerUp(host::ui::PointerEvent& e) override;
  void OnBeginDrag(host::ui::PointerEvent&) override {}
  void OnDrag(host::ui::PointerEvent& e) override;
  void OnEndDrag(host::ui::PointerEvent&) override {}
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnShown() override;

  // Whether the pointer is over the object on which the press started (or
  // one of its children).
  static bool IsInButton(const host::ui::PointerEvent& e);

 private:
  void Touch();
  void Untouch();
  void PlayFeedback(bool pressed);
  void Prepare();
};
