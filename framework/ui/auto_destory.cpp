/*
 * Counts down in LifeTime itself, so the field shows the time left; exactly 0 does not yet
 * destroy, and destroying_ keeps later frames from asking again.
 */
#include "framework/ui/auto_destory.h"

#include "host/game_object.h"
#include "host/time.h"
#include "host/ui/props.h"

AutoDestory* AutoDestory::DestroyAfter(host::GameObject* object, float seconds) {
  auto* timer = object->AddComponent<AutoDestory>();
  timer->LifeTime = seconds;
  timer->StartLife = true;
  return timer;
}

void AutoDestory::OnFrame() {
  if (!StartLife || destroying_) return;
  LifeTime -= host::Time::deltaTime();
  if (LifeTime < 0) {
    destroying_ = true;
    host::GameObject::Destroy(gameObject());
  }
}
