/*
 * Starts the wipe-out tween; an object without an image only logs a warning and stays.
 */
#include "framework/ui/image_effect.h"

#include "host/game_object.h"
#include "host/log.h"
#include "host/tween/ui_tweens.h"

void ImageEffect::OnFirstFrame() {
  _Image = gameObject()->GetComponent<host::ui::Image>();
  if (!_Image) {
    host::Log::Warning("ImageEffect on " + name() + " has no image");
    return;
  }
  // A weak handle, since the object may be destroyed before the tween completes.
  host::Handle<host::GameObject> self(gameObject());
  host::tween::FillAmount(*_Image, 0, 0.5f).OnComplete([self] {
    if (auto* o = self.get()) host::GameObject::Destroy(o);
  });
}
