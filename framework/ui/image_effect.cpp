#include "framework/ui/image_effect.h"

#include "host/game_object.h"
#include "host/log.h"
#include "host/tween/value_tweens.h"

void ImageEffect::OnFirstFrame() {
  _Image = gameObject()->GetComponent<host::ui::Image>();
  if (!_Image) {
    host::Log::Warning("ImageEffect on " + name() + " has no image");
    return;
  }
  auto* img = _Image;
  host::Handle<host::GameObject> self(gameObject());
  host::tween::To<float>(
      img, [img] { return img->fillAmount(); }, [img](float a) { img->SetFillAmount(a); }, 0.0f,
      0.5f)
      .OnComplete([self] {
        if (auto* o = self.get()) host::GameObject::Destroy(o);
      });
}
