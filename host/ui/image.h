#pragma once
// A sprite drawn in the object's rectangle: simple, sliced (9-slice by the
// sprite's border), tiled, or filled (a fraction of it shown horizontally,
// vertically or radially from an origin).
#include <string>

#include "host/ui/graphic.h"

namespace host::ui {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Fill origins by method:
//   Horizontal: 0 left, 1 right;         Vertical: 0 bottom, 1 top;
//   Radial90:   0 bottom left, 1 top left, 2 top right, 3 bottom right;
//   Radial180:  0 bottom, 1 left, 2 top, 3 right;
//   Radial360:  0 bottom, 1 right, 2 top, 3 left.

class Image : public Graphic {
 public:
  HOST_COMPONENT(Image)
  GraphicKind graphicKind() const override { return GraphicKind::Image; }
  // "sprite" is a reference (see LoadSprite); "nativeSize" true: the
  // rectangle takes the sprite's size when the object wakes.
  HOST_PROPERTIES(Image, Graphic::Properties(), Field("sprite", &Image::sprite_),
                  Enum("imageType", &Image::type_,
                       {{"Simple", ImageType::Simple},
                        {"Sliced", ImageType::Sliced},
                        {"Tiled", ImageType::Tiled},
                        {"Filled", ImageType::Filled}}),
                  Enum("fillMethod", &Image::fillMethod_,
                       {{"Horizontal", FillMethod::Horizontal},
                        {"Vertical", FillMethod::Vertical},
                        {"Radial90", FillMethod::Radial90},
                        {"Radial180", FillMethod::Radial180},
                        {"Radial360", FillMethod::Radial360}}),
                  Field("fillOrigin", &Image::fillOrigin_),
                  Field("fillAmount", &Image::fillAmount_, &Image::SetFillAmount),
                  Field("fillClockwise", &Image::fillClockwise_),
                  Field("fillCenter", &Image::fillCenter_),
                  Field("preserveAspect", &Image::preserveAspect_),
                  Field("nativeSize", &Image::nativeSizeOnWake_))
  void OnWake() override;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s) { Set(sprite_, std::move(s)); }
  // Loads by reference; a missing one logs its path and leaves the image empty.
  void SetSprite(const std::string& reference);

  ImageType type() const { return type_; }
  void SetType(ImageType t) { Set(type_, t); }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { Set(fillMethod_, m); }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int o) { Set(fillOrigin_, o); }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float a);  // clamped to [0, 1]
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool c) { Set(fillClockwise_, c); }
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool c) { Set(fillCenter_, c); }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool p) { Set(preserveAspect_, p); }

  // The rectangle takes the sprite's pixel size (nothing without a sprite).
  void SetNativeSize();
  std::optional<Vec2> preferredSize() const override;

 private:
  std::shared_ptr<Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
  bool nativeSizeOnWake_ = false;
};

}  // namespace host::ui
