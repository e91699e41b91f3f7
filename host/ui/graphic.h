#pragma once
// Base of everything the interface draws: a colour (times the alpha of the
// canvas groups above it), a raycast-target flag (a target under the pointer
// receives and stops pointer events), an optional material.
#include <memory>
#include <optional>

#include "host/math.h"
#include "host/ui/sprite.h"
#include "host/ui/ui_behaviour.h"

namespace host::ui {

class Canvas;
struct DrawItem;
class UiSystem;

enum class GraphicKind { Image, RawImage, Text, Other };

class Graphic : public UiBehaviour {
 public:
  UiRole uiRole() const override { return UiRole::Graphic; }
  // "material" is a path; the tint is set by code and kept by clones.
  HOST_PROPERTIES(Graphic, Field("color", &Graphic::color_),
                  Field("raycastTarget", &Graphic::raycastTarget_),
                  Field("material", &Graphic::material_), Kept(&Graphic::tint_))

  Color color() const { return color_; }
  // Colour, alpha and tint only repaint, unless they show or hide the graphic.
  void SetColor(Color c) { SetPaint(color_, c); }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { SetPaint(color_.a, a); }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { Set(raycastTarget_, on); }
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> m) { Set(material_, std::move(m)); }
  // A multiplier of the drawn colour kept apart from color(): a button's
  // pressed or disabled tint.
  Color tint() const { return tint_; }
  void SetTint(Color c) { SetPaint(tint_, c); }

  virtual GraphicKind graphicKind() const { return GraphicKind::Other; }

  // The nearest enabled canvas at or above this object.
  Canvas* canvas() const;

  // What layout groups and size fitters ask of this element; nothing when
  // it has no size of its own.
  virtual std::optional<Vec2> preferredSize() const { return std::nullopt; }

 protected:
  // The rectangle takes the preferred size (nothing when there is none): the
  // native size of images.
  void SizeToPreferred();

 private:
  friend class UiSystem;
  template <class T>
  void SetPaint(T& field, const T& value) {
    if (field == value) return;
    bool shownBefore = colourShows();
    field = value;
    if (!repaintPending_) {
      repaintPending_ = true;
      QueueRepaint();
    }
    if (colourShows() == shownBefore)
      Repainted();
    else
      Changed();  // it joins or leaves the draw list
  }
  bool colourShows() const { return color_.a * tint_.a > 0; }
  // Tells the interface that drew this graphic that its colours changed.
  void QueueRepaint();
  // A colour changed since the draw list last took this graphic's.
  mutable bool repaintPending_ = false;
  // The item that drew this graphic at the last pass that did (it may since
  // draw something else, or nothing), and that pass's system.
  mutable DrawItem* drawnAs_ = nullptr;
  mutable Handle<UiSystem> drawnBy_;

  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
  std::shared_ptr<Material> material_;
};

}  // namespace host::ui
