#include "framework/ui/auto_destory.h"

#include "host/game_object.h"
#include "host/time.h"

void AutoDestory::Load(const host::Json& props) {
  if (props.contains("LifeTime") && props["LifeTime"].is_number())
    LifeTime = props["LifeTime"].get<float>();
  if (props.contains("StartLife") && props["StartLife"].is_boolean())
    StartLife = props["StartLife"].get<bool>();
}

void AutoDestory::OnFrame() {
  if (!StartLife || destroying_) return;
  LifeTime -= host::Time::deltaTime();
  if (LifeTime < 0) {
    destroying_ = true;
    host::GameObject::Destroy(gameObject());
  }
}
