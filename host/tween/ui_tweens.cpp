/*
 * Builds tweens for interface elements and material values by handing a getter, a setter, an end
 * value and a duration to the shared property factory. Each element is also passed as the tween's
 * target, which ties the tween to its life.
 */
#include "host/tween/ui_tweens.h"

#include "host/tween/value_tweens.h"

namespace host::tween {

// The tweens run only while their element lives, so the raw pointers are safe.

Tween Fade(ui::Graphic& graphic, float alpha, float duration) {
  // Captured as a pointer by value, since the lambdas outlive this call and its parameter.
  auto* g = &graphic;
  return detail::MakeProperty<float>(
      g, [g] { return g->alpha(); }, [g](float v) { g->SetAlpha(v); }, alpha, duration);
}

Tween Fade(ui::CanvasGroup& group, float alpha, float duration) {
  auto* g = &group;
  return detail::MakeProperty<float>(
      g, [g] { return g->alpha(); }, [g](float v) { g->SetAlpha(v); }, alpha, duration);
}

Tween ColorTo(ui::Graphic& graphic, Color to, float duration) {
  auto* g = &graphic;
  return detail::MakeProperty<Color>(
      g, [g] { return g->color(); }, [g](Color v) { g->SetColor(v); }, to, duration);
}

Tween FillAmount(ui::Image& image, float to, float duration) {
  auto* i = &image;
  return detail::MakeProperty<float>(
      i, [i] { return i->fillAmount(); }, [i](float v) { i->SetFillAmount(v); }, to, duration);
}

Tween MaterialFloat(std::shared_ptr<ui::Material> material, std::string name, float to,
                    float duration) {
  // Both lambdas share ownership of the material; a null one reads as 0 and ignores writes.
  auto get = [material, name] { return material ? material->GetFloat(name) : 0.0f; };
  auto set = [material, name](float v) {
    if (material) material->SetFloat(name, v);
  };
  return detail::MakeProperty<float>(nullptr, get, set, to, duration);
}

}  // namespace host::tween
