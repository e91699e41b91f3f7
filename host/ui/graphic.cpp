#include "host/ui/graphic.h"

#include <nlohmann/json.hpp>

#include "host/game_object.h"
#include "host/ui/canvas.h"
#include "host/ui/image.h"
#include "host/ui/props.h"
#include "host/ui/raw_image.h"

namespace host::ui {

void Graphic::Load(const Json& props) {
  ReadColor(props, "color", color_);
  ReadBool(props, "raycastTarget", raycastTarget_);
  if (props.contains("material") && props["material"].is_string())
    material_ = LoadMaterial(props["material"].get<std::string>());
}

void Graphic::SizeToPreferred() {
  auto size = preferredSize();
  if (!size || !gameObject()) return;
  auto& t = transform();
  t.MakeRect();
  t.SetAnchorMax(t.anchorMin());
  t.SetSizeDelta(*size);
}

Canvas* Graphic::canvas() const {
  for (auto* o = gameObject(); o; o = o->parent())
    for (auto& c : o->components())
      if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->enabled()) return cv;
  return nullptr;
}

void Image::Load(const Json& props) {
  Graphic::Load(props);
  if (props.contains("sprite") && props["sprite"].is_string())
    SetSprite(props["sprite"].get<std::string>());
  type_ = JsonEnum(props, "imageType",
                   {{"Simple", ImageType::Simple},
                    {"Sliced", ImageType::Sliced},
                    {"Tiled", ImageType::Tiled},
                    {"Filled", ImageType::Filled}},
                   type_);
  fillMethod_ = JsonEnum(props, "fillMethod",
                         {{"Horizontal", FillMethod::Horizontal},
                          {"Vertical", FillMethod::Vertical},
                          {"Radial90", FillMethod::Radial90},
                          {"Radial180", FillMethod::Radial180},
                          {"Radial360", FillMethod::Radial360}},
                         fillMethod_);
  ReadInt(props, "fillOrigin", fillOrigin_);
  float amount = fillAmount_;
  ReadFloat(props, "fillAmount", amount);
  SetFillAmount(amount);
  ReadBool(props, "fillClockwise", fillClockwise_);
  ReadBool(props, "fillCenter", fillCenter_);
  ReadBool(props, "preserveAspect", preserveAspect_);
  ReadBool(props, "nativeSize", nativeSizeOnWake_);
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
  float scale = 100.0f / (sprite_->pixelsPerUnit > 0 ? sprite_->pixelsPerUnit : 100.0f);
  if (type_ == ImageType::Sliced || type_ == ImageType::Tiled) {
    auto& b = sprite_->border;
    return Vec2(b.left + b.right, b.bottom + b.top) * scale;
  }
  return sprite_->size() * scale;
}

void RawImage::Load(const Json& props) {
  Graphic::Load(props);
  if (props.contains("texture") && props["texture"].is_string())
    texture_ = LoadTexture(props["texture"].get<std::string>());
  if (props.contains("uvRect") && props["uvRect"].is_array() && props["uvRect"].size() == 4) {
    auto& r = props["uvRect"];
    uvRect_ = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
  }
}

void RawImage::SetNativeSize() {
  SizeToPreferred();
}

std::optional<Vec2> RawImage::preferredSize() const {
  if (!texture_) return std::nullopt;
  return Vec2(texture_->width() * uvRect_.width, texture_->height() * uvRect_.height);
}

}  // namespace host::ui
