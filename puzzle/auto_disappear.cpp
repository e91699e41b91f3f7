#include "puzzle/auto_disappear.h"

#include "host/game_object.h"
#include "host/tween/transform_tweens.h"
#include "host/ui/graphic.h"

void AutoDisappear::Disappear() {
  auto* object = gameObject();
  if (!object) return;
  // A vanishing tile takes no more taps.
  for (auto* g : object->GetComponentsInChildren<host::ui::Graphic>(true))
    g->SetRaycastTarget(false);
  host::Handle<AutoDisappear> self(this);
  // Down to a speck, not to zero: the transform stays invertible.
  host::tween::Scale(object->transform(), host::Vec3(kEndScale, kEndScale, 1), kDuration)
      .OnComplete([self] {
        if (auto* a = self.get()) a->StartSequence(a->WaitDestory());
      });
}

host::Sequence AutoDisappear::WaitDestory() {
  co_await host::WaitSeconds(kDuration);
  host::GameObject::Destroy(gameObject());
}
