/*
 * Chains two material tweens through their completion callbacks, the last of which destroys the
 * object: 0.8 + 0.4 + 1 = 2.2 s in all.
 */
#include "home/turn_bg_effect.h"

#include "host/game_object.h"
#include "host/log.h"
#include "host/tween/ui_tweens.h"
#include "host/ui/image.h"
#include "host/ui/sprite.h"

void TurnBgEffect::OnFirstFrame() {
  _Image = gameObject()->GetComponent<host::ui::Image>();
  if (!_Image || !_Image->material()) {
    host::Log::Error("TurnBgEffect: " + name() + " has no image with a material");
    return;
  }
  // Both values must be zeroed before PlayEffect, which sets only the end values of its tweens.
  _Image->material()->SetFloat("_MaskIn", 0);
  _Image->material()->SetFloat("_MaskOut", 0);
  PlayEffect();
}

void TurnBgEffect::PlayEffect() {
  if (!_Image || !_Image->material()) return;
  auto material = _Image->material();
  // The callbacks ask this handle at each stage instead of using this, because the object may be
  // destroyed while a tween or the delay is running.
  host::Handle<host::GameObject> self(gameObject());
  host::tween::MaterialFloat(material, "_MaskIn", 1, 0.8f)
      .SetTarget(_Image)
      .OnComplete([self, material] {
        auto* o = self.get();
        if (!o) return;
        host::tween::MaterialFloat(material, "_MaskOut", 1, 1)
            .SetDelay(0.4f)
            .SetTarget(o->GetComponent<host::ui::Image>())
            .OnComplete([self] {
              if (auto* done = self.get()) host::GameObject::Destroy(done);
            });
      });
}
