/*
 * Turns a draw item into triangles in world space and keeps them on the item for reuse. ImageMesh
 * compares the item's present inputs with those of the last build and calls BuildImageMesh only
 * when they differ. That function chooses between a nine-cell grid, a whole or cut quad and a
 * radial fan, which all add their vertices through Builder. Local y grows upwards while texture v
 * grows downwards, so each of these paths flips the vertical axis.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/ui/draw_list.h"

namespace host::ui {
namespace {

constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// Collects one mesh. It holds the item by reference, so it must not outlive the call that made it.
struct Builder {
  const DrawItem& item;
  Rect area;  // local rectangle drawn
  Rect uv;    // texture rectangle of the whole area (top left origin)
  Mesh mesh;

  Vec2 UvAt(Vec2 p) const {
    // An area without width or height would divide by zero; its points take fraction 0 instead.
    float fx = area.width != 0 ? (p.x - area.x) / area.width : 0;
    float fy = area.height != 0 ? (p.y - area.y) / area.height : 0;
    return {uv.x + fx * uv.width, uv.y + (1 - fy) * uv.height};
  }
  int Vertex(Vec2 local, Vec2 uvAt) {
    // Callers work in local coordinates throughout; the world transform is applied only here.
    mesh.vertices.push_back({item.world.Apply({local.x, local.y, 0}).xy(), uvAt});
    return static_cast<int>(mesh.vertices.size()) - 1;
  }
  int Vertex(Vec2 local) { return Vertex(local, UvAt(local)); }
  // Corners go bottom left, top left, top right, bottom right, and the two triangles share the
  // diagonal from a to c. The bottom corners take t.y + t.height because v runs down.
  void Quad(Rect r, Rect t) {  // t: texture rectangle of r
    int a = Vertex({r.x, r.y}, {t.x, t.y + t.height});
    int b = Vertex({r.x, r.y + r.height}, {t.x, t.y});
    int c = Vertex({r.x + r.width, r.y + r.height}, {t.x + t.width, t.y});
    int d = Vertex({r.x + r.width, r.y}, {t.x + t.width, t.y + t.height});
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
  }
};

// Follows a ray from c, at an angle in degrees, to the nearest side of r. In a square from 0 to
// 100, angle 0 from the centre reaches the right side at t = 50 and gives (100, 50).
Vec2 BoundaryHit(Vec2 c, float angle, Rect r) {
  Vec2 d{std::cos(angle * kDeg), std::sin(angle * kDeg)};
  float t = 1e30f;
  // The small limits skip sides parallel to the ray: in float, the cosine of 90 degrees comes out
  // near -4e-8 rather than 0.
  if (d.x > 1e-6f) t = std::min(t, (r.x + r.width - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (r.x - c.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (r.y + r.height - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (r.y - c.y) / d.y);
  // With no side ahead, or one already behind c, the result is c itself.
  if (t > 1e29f || t < 0) t = 0;
  return c + d * t;
}

void Radial(Builder& b) {
  const DrawItem& it = b.item;
  Rect r = b.area;
  Vec2 mid = r.center();
  Vec2 c;
  float start = 0, total = 360;
  // Angles grow counterclockwise, so a clockwise fill subtracts them.
  float sign = it.shape.fillClockwise ? -1.0f : 1.0f;
  // Wraps any origin into 0 to 3, negative ones too: -1 becomes 3.
  int o = ((it.shape.fillOrigin % 4) + 4) % 4;
  // bottom left, top left, top right, bottom right
  const Vec2 corners[] = {
      {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  switch (it.shape.fillMethod) {
    case FillMethod::Radial360: {
      static constexpr float kStart[] = {-90, 0, 90, 180};  // bottom, right, top, left
      c = mid;
      start = kStart[o];
      total = 360;
      break;
    }
    case FillMethod::Radial180: {
      // bottom, left, top, right edges; their inward normals
      static constexpr float kNormal[] = {90, 0, -90, 180};
      Vec2 centres[] = {
          {mid.x, r.y}, {r.x, mid.y}, {mid.x, r.y + r.height}, {r.x + r.width, mid.y}};
      c = centres[o];
      // The sweep is centred on the inward normal. From the bottom edge, clockwise, it starts at
      // 90 + 90 = 180 (left) and passes the top to end at 0 (right).
      start = kNormal[o] - sign * 90;
      total = 180;
      break;
    }
    default: {  // Radial90: bottom left, top left, top right, bottom right corners
      static constexpr float kBisector[] = {45, -45, -135, 135};
      c = corners[o];
      start = kBisector[o] - sign * 45;
      total = 90;
      break;
    }
  }
  float extent = total * it.shape.fillAmount;
  if (extent <= 0) return;
  // Outline points paired with the angle swept to reach them. Example: a square filled by 0.25
  // from the bottom, clockwise, sweeps 90 degrees: bottom middle at 0, bottom left corner at 45,
  // left middle at 90, which makes two triangles.
  std::vector<std::pair<float, Vec2>> ring;
  ring.push_back({0, BoundaryHit(c, start, r)});
  for (Vec2 q : corners) {
    Vec2 d = q - c;
    // In a Radial90 fill the centre is itself a corner and has no direction from itself.
    if (d.Length() < 1e-4f) continue;
    float phi = std::atan2(d.y, d.x) / kDeg;
    // The 720 keeps the value positive, as fmod would otherwise return a negative remainder.
    // Starting at -90 clockwise, a corner at -135 gives 45 + 720 = 765, so 45.
    float delta = std::fmod((phi - start) * sign + 720.0f, 360.0f);
    // Corners at either end of the sweep are already in the ring and would only add empty
    // triangles.
    if (delta > 1e-3f && delta < extent - 1e-3f) ring.push_back({delta, q});
  }
  ring.push_back({extent, BoundaryHit(c, start + sign * extent, r)});
  // Corners were visited in a fixed order, but the fan needs them in the order of the sweep.
  std::sort(ring.begin(), ring.end(), [](auto& a, auto& b) { return a.first < b.first; });
  int centre = b.Vertex(c);
  int prev = b.Vertex(ring[0].second);
  for (std::size_t i = 1; i < ring.size(); ++i) {
    int next = b.Vertex(ring[i].second);
    b.mesh.indices.insert(b.mesh.indices.end(), {centre, prev, next});
    prev = next;
  }
}

void Sliced(Builder& b) {
  const DrawItem& it = b.item;
  const Sprite& s = *it.sprite;
  // The same scale as in Image::preferredSize, so at its preferred size an image has exactly room
  // for its borders.
  float scale = 100.0f / (s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100.0f);
  Rect r = b.area;
  float l = s.border.left * scale, rt = s.border.right * scale;
  float bt = s.border.bottom * scale, tp = s.border.top * scale;
  // Borders wider than the rectangle shrink together.
  if (l + rt > r.width && l + rt > 0) {
    // Borders of 20 and 40 in a width of 30 give k = 0.5, so they become 10 and 20 and the middle
    // column vanishes.
    float k = r.width / (l + rt);
    l *= k;
    rt *= k;
  }
  if (bt + tp > r.height && bt + tp > 0) {
    float k = r.height / (bt + tp);
    bt *= k;
    tp *= k;
  }
  float xs[] = {r.x, r.x + l, r.x + r.width - rt, r.x + r.width};
  float ys[] = {r.y, r.y + bt, r.y + r.height - tp, r.y + r.height};
  Rect uv = b.uv;
  float tw = s.texture ? static_cast<float>(s.texture->width()) : s.rect.width;
  float th = s.texture ? static_cast<float>(s.texture->height()) : s.rect.height;
  // Uses the border in texture pixels, without the scale or the shrinking above: a narrower border
  // squeezes the same part of the texture instead of cutting it.
  float us[] = {uv.x, uv.x + s.border.left / tw, uv.x + uv.width - s.border.right / tw,
                uv.x + uv.width};
  // Texture v runs downwards: the bottom border sits at the end of the range.
  float vs[] = {uv.y + uv.height, uv.y + uv.height - s.border.bottom / th, uv.y + s.border.top / th,
                uv.y};
  for (int iy = 0; iy < 3; ++iy)
    for (int ix = 0; ix < 3; ++ix) {
      if (ix == 1 && iy == 1 && !it.shape.fillCenter) continue;
      Rect cell{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]};
      if (cell.width <= 0 || cell.height <= 0) continue;
      // vs falls as iy rises, so the cell's upper edge, iy + 1, holds the smaller v.
      Rect tex{us[ix], vs[iy + 1], us[ix + 1] - us[ix], vs[iy] - vs[iy + 1]};
      b.Quad(cell, tex);
    }
}

}  // namespace

// Sums half the absolute cross product of each triangle, so winding does not matter and
// overlapping triangles count twice.
float Mesh::Area() const {
  float sum = 0;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vec2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
         c = vertices[indices[i + 2]].position;
    sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return sum;
}

Mesh BuildImageMesh(const DrawItem& item) {
  Builder b{item, item.localRect, {0, 0, 1, 1}, {}};
  if (item.kind == DrawItem::Kind::Text) return {};
  if (item.kind == DrawItem::Kind::RawImage) {
    b.uv = item.uvRect;
    b.Quad(b.area, b.uv);
    return b.mesh;
  }
  if (item.sprite) b.uv = item.sprite->uvRect();
  // Without a border there is nothing to slice, and the item goes on to the cases below. A sliced
  // one returns early, so preserveAspect has no effect on it.
  bool sliced = (item.shape.type == ImageType::Sliced || item.shape.type == ImageType::Tiled) &&
                item.sprite && item.sprite->border != Border{};
  if (sliced) {
    Sliced(b);
    return b.mesh;
  }
  if (item.shape.preserveAspect && item.sprite && item.sprite->rect.height > 0 &&
      b.area.height > 0) {
    Rect r = b.area;
    float want = item.sprite->rect.width / item.sprite->rect.height;
    Vec2 size{r.width, r.height};
    if (r.width / r.height > want)
      size.x = r.height * want;
    else
      size.y = r.width / want;
    // The local origin is the pivot, so its fraction follows from the rectangle's offset. A square
    // sprite in a 200 by 100 area starting at x = -100 shrinks to width 100; the pivot is 0.5, so
    // it starts at -100 + 100 * 0.5 = -50.
    Vec2 pivot{r.width != 0 ? -r.x / r.width : 0.5f, r.height != 0 ? -r.y / r.height : 0.5f};
    b.area = {r.x + (r.width - size.x) * pivot.x, r.y + (r.height - size.y) * pivot.y, size.x,
              size.y};
  }
  if (item.shape.type != ImageType::Filled) {
    b.Quad(b.area, b.uv);
    return b.mesh;
  }
  Rect r = b.area;
  float a = item.shape.fillAmount;
  switch (item.shape.fillMethod) {
    case FillMethod::Horizontal: {
      // Origin 1 keeps the right edge: with width 200 and amount 0.25 the part starts 150 in and
      // is 50 wide. Other origins fill from the left.
      Rect part{item.shape.fillOrigin == 1 ? r.x + r.width * (1 - a) : r.x, r.y, r.width * a,
                r.height};
      // b.area must still be the full area here, so that the texture is cut along with the part
      // and not squeezed into it. t0 is the bottom left corner and has the larger v.
      Vec2 t0 = b.UvAt(part.min()), t1 = b.UvAt(part.max());
      b.Quad(part, {t0.x, t1.y, t1.x - t0.x, t0.y - t1.y});
      break;
    }
    case FillMethod::Vertical: {
      Rect part{r.x, item.shape.fillOrigin == 1 ? r.y + r.height * (1 - a) : r.y, r.width,
                r.height * a};
      Vec2 t0 = b.UvAt(part.min()), t1 = b.UvAt(part.max());
      b.Quad(part, {t0.x, t1.y, t1.x - t0.x, t0.y - t1.y});
      break;
    }
    default:
      Radial(b);
      break;
  }
  return b.mesh;
}

// Floats are compared exactly, as a needless rebuild costs only time. Whatever BuildImageMesh
// comes to depend on must be added both here and in ImageMesh, or an outdated mesh would be
// reused.
bool MeshSource::operator==(const MeshSource& o) const {
  const Affine& w = world;
  const Affine& v = o.world;
  return w.a == v.a && w.b == v.b && w.c == v.c && w.d == v.d && w.tx == v.tx && w.ty == v.ty &&
         localRect == o.localRect && image == o.image && textureVersion == o.textureVersion &&
         kind == o.kind && shape == o.shape && uvRect == o.uvRect;
}

// The reference points into the item, so it lasts no longer than the item, and a later rebuild
// changes its contents. The call writes to the item although it is const.
const Mesh& ImageMesh(const DrawItem& item) {
  MeshSource source;
  source.world = item.world;
  source.localRect = item.localRect;
  const Texture* texture = nullptr;
  if (item.kind == DrawItem::Kind::RawImage) {
    source.image = texture = item.texture.get();
    source.uvRect = item.uvRect;
  } else if (item.sprite) {
    source.image = item.sprite.get();
    texture = item.sprite->texture.get();
  }
  // The image pointer only tells which object is used; the version makes a texture changed in
  // place count as new.
  source.textureVersion = texture ? texture->version() : 0;
  source.kind = static_cast<int>(item.kind);
  source.shape = item.shape;
  if (!(source == item.meshSource)) {
    item.mesh = BuildImageMesh(item);
    item.meshSource = source;
  }
  return item.mesh;
}

}  // namespace host::ui
