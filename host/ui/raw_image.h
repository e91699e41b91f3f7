#pragma once
// A texture drawn in the object's rectangle through a uv rectangle (ads,
// video frames, downloaded pictures).
#include "host/ui/graphic.h"

namespace host::ui {

class RawImage : public Graphic {
 public:
  HOST_COMPONENT(RawImage)
  GraphicKind graphicKind() const override { return GraphicKind::RawImage; }
  // "texture" is a path, "uvRect" [x, y, w, h].
  HOST_PROPERTIES(RawImage, Graphic::Properties(), Field("texture", &RawImage::texture_),
                  Field("uvRect", &RawImage::uvRect_))

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> t) { Set(texture_, std::move(t)); }
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(Rect r) { Set(uvRect_, r); }
  void SetNativeSize();
  std::optional<Vec2> preferredSize() const override;

 private:
  std::shared_ptr<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace host::ui
