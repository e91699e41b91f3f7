/*
 * Chains two tweens of the local height, starting the second from the first one's completion
 * callback so that the drop begins only after the hidden rise.
 */
#include "makeover/decorate_effect.h"

#include "host/game_object.h"
#include "host/handle.h"
#include "host/tween/transform_tweens.h"
#include "host/tween/tween_manager.h"

void DecorateEffect::StartEffect() {
  auto* object = gameObject();
  if (!object) return;
  auto& t = object->transform();
  host::tween::KillTarget(t);
  object->SetActive(false);
  float y = t.localPosition().y;
  // The object may be gone when the rise completes, so the callback checks a handle.
  host::Handle<host::GameObject> self(object);
  host::tween::MoveLocalY(t, y + kRise, kStepTime).OnComplete([self, y] {
    auto* o = self.get();
    if (!o) return;
    o->SetActive(true);
    host::tween::MoveLocalY(o->transform(), y, kStepTime);
  });
}
