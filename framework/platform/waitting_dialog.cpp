/*
 * Keeps a single wait overlay, reached through one shared slot that OnWake fills and that the end
 * of a fade-out or OnDestroyed empties. Show and Hide both go through FadeTo, which drops the
 * running fade and starts a new one from the present alpha. OnFrame hides an overlay that has
 * waited too long.
 */
#include "framework/platform/waitting_dialog.h"

#include "framework/nubo_utils.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/time.h"
#include "host/tween/tween_manager.h"
#include "host/tween/value_tweens.h"
#include "host/ui/canvas_group.h"

utils_host::RunHandle<WaittingDialog>& WaittingDialog::Slot() {
  static utils_host::RunHandle<WaittingDialog> live;
  return live;
}

WaittingDialog* WaittingDialog::instance() {
  return Slot().get();
}

void WaittingDialog::Show() {
  if (!instance()) {
    auto* object = NuboUtils::Instantiate(kTemplate);
    if (!object) return;
    object->AddComponent<WaittingDialog>();
  }
  // Asked again because OnWake fills the slot during AddComponent. Each Show restarts the wait
  // count, and its fade replaces a fade-out together with the destruction that would have ended
  // it.
  if (auto* dialog = instance()) {
    dialog->waiting_ = true;
    dialog->waited_ = 0;
    dialog->FadeTo(1, false);
  }
}

void WaittingDialog::Hide() {
  if (auto* dialog = instance()) {
    dialog->waiting_ = false;
    dialog->FadeTo(0, true);
  }
}

void WaittingDialog::OnFrame() {
  if (!waiting_) return;
  // Unscaled, so the limit also runs out in a paused game. Hide then clears waiting_, so the
  // warning comes once per wait.
  waited_ += host::Time::unscaledDeltaTime();
  if (waited_ < kGiveUpSeconds) return;
  host::Log::Warning("the store has not answered for " +
                     std::to_string(static_cast<int>(kGiveUpSeconds)) +
                     " s: the wait overlay is lifted, the answer is still awaited");
  Hide();
}

void WaittingDialog::OnWake() {
  Slot() = this;
  host::GameObject::KeepAcrossLoads(gameObject());
  mCanvasGroup = gameObject()->GetComponent<host::ui::CanvasGroup>();
  if (!mCanvasGroup) {
    host::Log::Warning(std::string(kTemplate) + " has no canvas group; one is added");
    mCanvasGroup = gameObject()->AddComponent<host::ui::CanvasGroup>();
  }
  mCanvasGroup->SetAlpha(0);
}

void WaittingDialog::OnDestroyed() {
  if (auto* group = mCanvasGroup.get()) host::tween::KillTarget(group);
  // After a fade-out the slot may already hold a newer overlay, which must stay.
  if (Slot().get() == this) Slot().reset();
}

void WaittingDialog::FadeTo(float alpha, bool destroyAtEnd) {
  auto* group = mCanvasGroup.get();
  if (!group) return;
  host::tween::KillTarget(group);
  // The tween's functions hold handles, since the group can be destroyed before the fade ends.
  host::Handle<host::ui::CanvasGroup> target(group);
  auto fade = host::tween::To<float>(
      group, [target] { return target ? target->alpha() : 0.0f; },
      [target](float a) {
        if (target) target->SetAlpha(a);
      },
      alpha, kFadeSeconds);
  fade.SetUnscaled();
  if (destroyAtEnd) {
    host::Handle<WaittingDialog> self(this);
    fade.OnComplete([self] {
      if (!self) return;
      // A Show from now on makes a new overlay.
      if (Slot().get() == self.get()) Slot().reset();
      host::GameObject::Destroy(self->gameObject());
    });
  }
}
