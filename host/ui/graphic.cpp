/*
 * Sizes images to their content and links graphics to the canvas and system that draw them. Both
 * SetNativeSize methods go through SizeToPreferred, which asks the virtual preferredSize and
 * leaves the rectangle alone when there is no answer.
 */
#include "host/ui/graphic.h"

#include <nlohmann/json.hpp>

#include "host/game_object.h"
#include "host/ui/canvas.h"
#include "host/ui/image.h"
#include "host/ui/props.h"
#include "host/ui/raw_image.h"
#include "host/ui/ui_system.h"

namespace host::ui {

void Graphic::SizeToPreferred() {
  auto size = preferredSize();
  if (!size || !gameObject()) return;
  auto& t = transform();
  t.MakeRect();
  // With both anchors equal the size delta is the size itself; stretched anchors would add the
  // parent's span to it.
  t.SetAnchorMax(t.anchorMin());
  t.SetSizeDelta(*size);
}

void Graphic::QueueRepaint() {
  // Empty until a system has drawn this graphic, and then there is nothing to repaint.
  if (auto* ui = drawnBy_.get()) ui->QueueRepaint(this);
}

Canvas* Graphic::canvas() const {
  for (auto* o = gameObject(); o; o = o->parent())
    for (auto& c : o->components())
      if (auto* cv = ComponentCast<Canvas>(c.get()); cv && cv->enabled()) return cv;
  return nullptr;
}

void Image::OnWake() {
  if (nativeSizeOnWake_) SetNativeSize();
}

void Image::SetSprite(const std::string& reference) {
  Set(sprite_, LoadSprite(reference));
}

void Image::SetFillAmount(float a) {
  Set(fillAmount_, a < 0 ? 0 : (a > 1 ? 1 : a));
}

void Image::SetNativeSize() {
  SizeToPreferred();
}

std::optional<Vec2> Image::preferredSize() const {
  if (!sprite_) return std::nullopt;
  // At 100 pixels per unit a pixel counts as 1, at 200 as 0.5; zero or less is treated as 100.
  float scale = 100.0f / (sprite_->pixelsPerUnit > 0 ? sprite_->pixelsPerUnit : 100.0f);
  if (type_ == ImageType::Sliced || type_ == ImageType::Tiled) {
    auto& b = sprite_->border;
    // Only the borders need room, as the middle may shrink to nothing: 10 left and 20 right ask
    // for a width of 30.
    return Vec2(b.left + b.right, b.bottom + b.top) * scale;
  }
  return sprite_->size() * scale;
}

void RawImage::SetNativeSize() {
  SizeToPreferred();
}

std::optional<Vec2> RawImage::preferredSize() const {
  if (!texture_) return std::nullopt;
  // Counts only the part shown: half of a 200 wide texture gives 100.
  return Vec2(texture_->width() * uvRect_.width, texture_->height() * uvRect_.height);
}

}  // namespace host::ui
