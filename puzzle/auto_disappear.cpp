#include "puzzle/auto_disappear.h"

#include "host/game_object.h"
#include "host/tween/transform_tweens.h"

void AutoDisappear::Disappear() {
  auto* object = gameObject();
  if (!object) return;
  host::Handle<AutoDisappear> self(this);
  host::tween::Scale(object->transform(), host::Vec3(0, 0, 1), kDuration).OnComplete([self] {
    if (auto* a = self.get()) a->StartSequence(a->WaitDestory());
  });
}

host::Sequence AutoDisappear::WaitDestory() {
  co_await host::WaitSeconds(kDuration);
  host::GameObject::Destroy(gameObject());
}
