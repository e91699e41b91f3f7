/*
 * Fades the object's image out and then switches the object off, unless it is gone by then;
 * without an image nothing happens.
 */
#include "home/dt_room_disappear.h"

#include "host/game_object.h"
#include "host/handle.h"
#include "host/tween/ui_tweens.h"
#include "host/ui/image.h"

void DTRoomDisappear::Disappear() {
  auto* image = gameObject()->GetComponent<host::ui::Image>();
  if (!image) return;
  host::Handle<host::GameObject> object(gameObject());
  host::tween::Fade(*image, 0, kFadeTime).OnComplete([object] {
    if (auto* o = object.get()) o->SetActive(false);
  });
}
