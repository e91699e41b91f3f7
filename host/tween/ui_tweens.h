#pragma once
// Tweens of interface elements, each bound to the element it moves (so
// KillTarget(element) stops them, and they end with it).
#include <memory>
#include <string>

#include "host/math.h"
#include "host/tween/tween.h"
#include "host/ui/canvas_group.h"
#include "host/ui/graphic.h"
#include "host/ui/image.h"
#include "host/ui/sprite.h"

namespace host::tween {

// The alpha of an image, raw image or text (its colour's alpha).
Tween Fade(ui::Graphic& graphic, float alpha, float duration);
Tween Fade(ui::CanvasGroup& group, float alpha, float duration);
// The whole colour, alpha included.
Tween ColorTo(ui::Graphic& graphic, Color to, float duration);
Tween FillAmount(ui::Image& image, float to, float duration);
// A float of a material ("_SecondTexFade", "_MaskIn"); the tween holds the
// material. Bind it to the element that shows it with SetTarget.
Tween MaterialFloat(std::shared_ptr<ui::Material> material, std::string name, float to,
                    float duration);

}  // namespace host::tween
