#pragma once
// What the interface shows this frame, in drawing order (first is
// bottom-most), as a renderer needs it: the draw list is built by the layout
// pass and is everything a renderer draws from. Positions are screen pixels,
// origin bottom left; texture coordinates count from the image's top left.
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "host/math.h"
#include "host/transform.h"
#include "host/ui/image.h"
#include "host/ui/mesh_effect.h"
#include "host/ui/sprite.h"
#include "host/ui/text.h"

namespace host::ui {

class Graphic;

struct MeshVertex {
  Vec2 position;
  Vec2 uv;  // normalized texture coordinates, top left origin
};
struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;  // triangles
  float Area() const;        // in square screen pixels
};

// How an image item is cut and filled: what an image draws besides its
// sprite and rectangle.
struct ImageShape {
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool fillCenter = true;
  bool preserveAspect = false;
  bool operator==(const ImageShape&) const = default;
};

// What the triangles of an image item are made of (ImageMesh).
struct MeshSource {
  Affine world;
  Rect localRect;
  const void* image = nullptr;  // the sprite or the raw image's texture
  int textureVersion = 0;
  int kind = -1;
  ImageShape shape;
  Rect uvRect;
  bool operator==(const MeshSource&) const;
};

struct DrawItem {
  enum class Kind { Image, RawImage, Text };
  Kind kind = Kind::Image;
  // The element; valid until objects are next destroyed.
  const Graphic* graphic = nullptr;

  Affine world;                   // the element's local space to screen pixels
  Rect localRect;                 // the element's rectangle in its local space
  std::array<Vec2, 4> corners{};  // screen: lower left, upper left, upper right, lower right
  Rect bounds;                    // screen-aligned bounds of the corners
  Color color;                    // colour x tint, alpha x the canvas groups' alpha
  bool clipped = false;           // drawn only inside clip (screen rectangle)
  Rect clip;
  int sortingOrder = 0;  // of the canvas it draws with
  std::shared_ptr<Material> material;
  // Quads a mesh effect adds, drawn right after the item (local space).
  std::vector<OverlayQuad> overlays;
  // What the colours are made of besides the graphic's own, so that a colour
  // change repaints the item without a layout pass.
  float groupAlpha = 1;                // the canvas groups' alpha
  const MeshEffect* effect = nullptr;  // valid as graphic is

  // Image
  std::shared_ptr<Sprite> sprite;  // null: a plain rectangle of colour
  ImageShape shape;

  // RawImage
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};

  // Text: runs carry their final colours (alpha included).
  std::vector<TextRun> runs;
  int fontSize = 0;
  std::string font;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  bool wrap = true;
  bool truncate = true;
  bool rightToLeft = false;

  // Which text's runs (and for what revision and alpha) this slot holds, so
  // that the layout pass copies them only when they changed.
  std::weak_ptr<char> runsSource;  // the text's life token
  std::uint64_t runsRevision = 0;
  float runsAlpha = 0;

  // The triangles last built for this item and what they were built from:
  // an item that neither moved nor changed its image keeps them.
  mutable Mesh mesh;
  mutable MeshSource meshSource;
};

// The items of a layout pass in drawing order. Each item keeps its place in
// memory while the list around it changes, so a pass that adds or takes out
// items moves pointers, not items.
class DrawList {
 public:
  using Slot = std::unique_ptr<DrawItem>;
  class Iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = DrawItem;
    using difference_type = std::ptrdiff_t;
    using pointer = const DrawItem*;
    using reference = const DrawItem&;
    Iterator() = default;
    explicit Iterator(const Slot* at) : at_(at) {}
    reference operator*() const { return **at_; }
    pointer operator->() const { return at_->get(); }
    reference operator[](difference_type n) const { return *at_[n]; }
    Iterator& operator++() { return ++at_, *this; }
    Iterator operator++(int) { return Iterator(at_++); }
    Iterator& operator--() { return --at_, *this; }
    Iterator operator--(int) { return Iterator(at_--); }
    Iterator& operator+=(difference_type n) { return at_ += n, *this; }
    Iterator& operator-=(difference_type n) { return at_ -= n, *this; }
    friend Iterator operator+(Iterator i, difference_type n) { return i += n; }
    friend Iterator operator+(difference_type n, Iterator i) { return i += n; }
    friend Iterator operator-(Iterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(Iterator a, Iterator b) { return a.at_ - b.at_; }
    friend auto operator<=>(Iterator a, Iterator b) = default;

   private:
    const Slot* at_ = nullptr;
  };

  DrawList() = default;
  DrawList(const Slot* items, std::size_t count) : items_(items), count_(count) {}
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const DrawItem& operator[](std::size_t i) const { return *items_[i]; }
  const DrawItem& front() const { return *items_[0]; }
  const DrawItem& back() const { return *items_[count_ - 1]; }
  Iterator begin() const { return Iterator(items_); }
  Iterator end() const { return Iterator(items_ + count_); }

 private:
  const Slot* items_ = nullptr;
  std::size_t count_ = 0;
};

// Triangles of an image or raw image item in screen pixels, for renderers:
// simple (preserve aspect applied), sliced, tiled (drawn as sliced) and every
// fill method.
Mesh BuildImageMesh(const DrawItem& item);
// The same triangles, built again only when the item moved or its image
// changed since they were last asked for (kept in the item).
const Mesh& ImageMesh(const DrawItem& item);

}  // namespace host::ui
