/*
 * Turns pointer events into a press state, held in mTouched, with feedback and callbacks at each
 * change. Pointer down and dragging inside lead to Touch, while dragging outside, release and
 * being shown lead to Untouch; both ignore a call that would not change the state. A click needs
 * the press to be still held at release, so dragging out first cancels it. Prepare must run before
 * any feedback, since it finds the canvas group and records the rest pose.
 */
#include "core/ui/custom_button.h"

#include <cstdint>

#include "framework/platform/nubo_application.h"
#include "framework/sound/sample_sound_2d.h"
#include "host/game_object.h"
#include "host/time.h"
#include "host/tween/transform_tweens.h"
#include "host/tween/tween_manager.h"
#include "host/tween/ui_tweens.h"
#include "host/ui/canvas_group.h"
#include "host/ui/props.h"

namespace {

constexpr float kFeedbackTime = 0.1f;

host::tween::Tween FadeGroup(host::ui::CanvasGroup* group, float to) {
  return host::tween::Fade(*group, to, kFeedbackTime)
      .SetEase(host::tween::Ease::Linear)
      .SetUnscaled();
}

}  // namespace

void CustomButton::OnFirstFrame() {
  Prepare();
}

// The rest pose is taken once, with mTransform as the mark that it was. Taking it again during a
// lift would make the raised position the new rest.
void CustomButton::Prepare() {
  if (!mCanvasGroup) {
    mCanvasGroup = gameObject()->GetComponent<host::ui::CanvasGroup>();
    if (!mCanvasGroup) mCanvasGroup = gameObject()->AddComponent<host::ui::CanvasGroup>();
  }
  if (mTransform) return;
  mTransform = &transform();
  // The address gives each live button its own tween id, so killing by id leaves other buttons'
  // feedback running.
  mActionKey = "mActionKey" + std::to_string(reinterpret_cast<std::uintptr_t>(mTransform));
  mSavedScale = host::Vec3::One() * ShowScale;
  mSavedLocalPosition = mTransform->localPosition();
  // A button resting at (10, 20, 0) lifts to (12, 29, 0).
  mToLocalPosiotion = mSavedLocalPosition + host::Vec3(2, 9, 0);
}

void CustomButton::KillDotween() {
  host::tween::Kill(mActionKey);
}

void CustomButton::StartTrackState() {
  mDelayTrackAd = 1;
  mOpenTrackTimer = true;
}

void CustomButton::Touch() {
  // Drag events repeat while the pointer stays inside, so a held press must not start its feedback
  // again. mEnabled blocks new presses only.
  if (mTouched || !mEnabled) return;
  // A press can come before the first frame of a button shown this frame.
  Prepare();
  PlayFeedback(true);
  if (onTouchBegin) onTouchBegin();
  if (auto* app = NuboApplication::Instance())
    app->TapticImpact(NuboApplication::TapticImpactType::Light);
  mTouched = true;
}

void CustomButton::Untouch() {
  if (!mTouched) return;
  Prepare();
  PlayFeedback(false);
  if (onTouchEnd) onTouchEnd();
  mTouched = false;
}

// The press feedback of touchAction, toward the pressed look or back.
void CustomButton::PlayFeedback(bool pressed) {
  switch (touchAction) {
    case TouchAction::Fade:
      // The previous fade is stopped first, or a quick release would leave two tweens driving the
      // same alpha.
      host::tween::KillTarget(mCanvasGroup);
      FadeGroup(mCanvasGroup, pressed ? 0.3f : 1.0f);
      break;
    case TouchAction::Scale:
      host::tween::Kill(mActionKey);
      host::tween::Scale(*mTransform, pressed ? mSavedScale * 1.05f : mSavedScale, kFeedbackTime)
          .SetEase(host::tween::Ease::Linear)
          .SetUnscaled()
          .SetId(mActionKey);
      break;
    case TouchAction::UpMove:
      host::tween::Kill(mActionKey);
      host::tween::MoveLocal(*mTransform, pressed ? mToLocalPosiotion : mSavedLocalPosition,
                             kFeedbackTime)
          .SetEase(pressed ? host::tween::Ease::OutSine : host::tween::Ease::InSine)
          .SetUnscaled()
          .SetId(mActionKey);
      break;
    case TouchAction::none:
      break;
  }
}

void CustomButton::OnPointerDown(host::ui::PointerEvent&) {
  Touch();
}

void CustomButton::OnPointerUp(host::ui::PointerEvent& e) {
  // Click handlers run while mTouched is still true, and onTouchEnd follows them through Untouch.
  if (mTouched) {
    if (!onClick.empty()) {
      onClick.Invoke();
    } else if (onClickedEvent) {
      onClickedEvent(e);
    }
    if (NeedClickUpSound) SampleSound2D::PlayEffect("1003");
  }
  Untouch();
}

void CustomButton::OnDrag(host::ui::PointerEvent& e) {
  if (IsInButton(e)) {
    Touch();
  } else {
    Untouch();
  }
}

bool CustomButton::IsInButton(const host::ui::PointerEvent& e) {
  const host::GameObject* pressed = e.pointerPress.get();
  // Climbs from the object under the pointer, so a label inside the button counts as the button.
  // Over nothing, the loop never starts and the answer is false.
  for (const host::GameObject* o = e.pointerEnter.get(); o; o = o->parent())
    if (o == pressed) return true;
  return false;
}

void CustomButton::OnShown() {
  // A button hidden in mid-press goes back to its rest look when it is shown again.
  Untouch();
}

void CustomButton::OnFrame() {
  if (!mOpenTrackTimer) return;
  mDelayTrackAd -= host::Time::unscaledDeltaTime();
  if (mDelayTrackAd < 0) mOpenTrackTimer = false;
}
