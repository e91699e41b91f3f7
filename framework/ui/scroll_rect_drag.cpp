/*
 * Follows a press from pointer down to its release or to the start of a drag, with mTouched
 * linking the handlers. Touch sets it and Untouch clears it; since a beginning drag calls Untouch,
 * the later pointer up finds it false and raises no click. Drag events reach the scroll view first
 * and the cell's own signals second.
 */
#include "framework/ui/scroll_rect_drag.h"

#include "framework/sound/sample_sound_2d.h"
#include "host/game_object.h"
#include "host/time.h"
#include "host/tween/transform_tweens.h"
#include "host/tween/tween_manager.h"
#include "host/tween/ui_tweens.h"
#include "host/ui/props.h"

namespace {

void FadeTo(host::ui::CanvasGroup* g, float to) {
  // A running tween is ended first, so a quick release does not leave two tweens pulling the same
  // group to different values.
  host::tween::KillTarget(g);
  host::tween::Fade(*g, to, 0.1f).SetEase(host::tween::Ease::Linear).SetUnscaled();
}

void ScaleTo(host::Transform& t, host::Vec3 to) {
  host::tween::KillTarget(t);
  host::tween::Scale(t, to, 0.1f).SetEase(host::tween::Ease::Linear).SetUnscaled();
}

}  // namespace

void ScrollRectDrag::OnFirstFrame() {
  mCanvasGroup = gameObject()->GetComponent<host::ui::CanvasGroup>();
  // The search starts at the parent, so a scroll view on the cell's own object is passed over.
  auto* parent = gameObject()->parent();
  mMainScrollRect = parent ? parent->GetComponentInParent<host::ui::ScrollRect>() : nullptr;
  // A transform assigned beforehand keeps its mSavedScale; otherwise the resting scale comes from
  // ShowScale. With ShowScale 2 a touch grows the cell to 2.1 and the release returns it to 2.
  if (!mTransform) {
    mTransform = &transform();
    mSavedScale = host::Vec3::One() * ShowScale;
  }
}

void ScrollRectDrag::OnFrame() {
  if (!mOpenTrackTimer) return;
  mDelayTrackAd -= host::Time::unscaledDeltaTime();
  if (mDelayTrackAd < 0) mOpenTrackTimer = false;
}

void ScrollRectDrag::StartTrackState() {
  // One second of unscaled time; calling again during the countdown restarts it.
  mDelayTrackAd = 1;
  mOpenTrackTimer = true;
}

void ScrollRectDrag::Touch() {
  if (mTouched) return;
  if (mClickable && mFadeable) {
    if (dragAction == DragAction::Scale && mTransform)
      ScaleTo(*mTransform, mSavedScale * 1.05f);
    else if (dragAction == DragAction::Fade && mCanvasGroup)
      FadeTo(mCanvasGroup, 0.3f);
  }
  // The sound and mTouched do not depend on mClickable or mFadeable, which gate only the visual
  // feedback here.
  if (NeedClickUpSound) SampleSound2D::PlayEffect("button_001");
  mTouched = true;
}

void ScrollRectDrag::Untouch() {
  if (!mTouched) return;
  if (mClickable && mFadeable) {
    if (dragAction == DragAction::Scale && mTransform)
      ScaleTo(*mTransform, mSavedScale);
    else if (dragAction == DragAction::Fade && mCanvasGroup)
      FadeTo(mCanvasGroup, 1);
  }
  mTouched = false;
}

void ScrollRectDrag::OnPointerDown(PointerEventData& e) {
  if (mMainScrollRect) mMainScrollRect->OnInitializePotentialDrag(e);
  Touch();
}

void ScrollRectDrag::OnBeginDrag(PointerEventData& e) {
  Untouch();
  if (mMainScrollRect) mMainScrollRect->OnBeginDrag(e);
  onBeginDrag.Invoke(e);
}

void ScrollRectDrag::OnDrag(PointerEventData& e) {
  if (mMainScrollRect) mMainScrollRect->OnDrag(e);
  onDrag.Invoke(e);
}

void ScrollRectDrag::OnEndDrag(PointerEventData& e) {
  if (mMainScrollRect) mMainScrollRect->OnEndDrag(e);
  onEndDrag.Invoke(e);
}

void ScrollRectDrag::OnPointerUp(PointerEventData& e) {
  if (!mTouched) return;
  if (mClickable) {
    // onClickedEvent is raised only when onClick has no listeners; the two never fire for the same
    // release.
    if (!onClick.empty())
      onClick.Invoke();
    else if (!onClickedEvent.empty())
      onClickedEvent.Invoke(e);
  }
  Untouch();
}
