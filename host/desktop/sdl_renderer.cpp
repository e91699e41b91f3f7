/*
 * Draws a list of interface items through an SDL_Renderer, back to front in list order, turning
 * bottom-left coordinates into SDL's top-left ones. Draw sets the frame number, screen height and
 * visible rectangle that the other methods read, then sends each item to DrawText or DrawImage and
 * its overlays after it. Images and text end up as triangles that AddClipped cuts and gathers in
 * vertices_ and Submit sends out; plain upright rectangles are filled directly. Uploaded textures
 * and rasterised texts are cached with the frame of their last use, and Evict destroys the stale
 * ones.
 */
#include "host/desktop/sdl_renderer.h"
#include "host/ascii.h"

#include <algorithm>
#include <cmath>

namespace host::desktop {
namespace {

// Both count Draw calls, not time. Evict runs on every 60th, so a text image last used in frame 1
// is still there at frame 120 and goes at 180.
constexpr std::int64_t kTextFrames = 120;      // a text image unused this long goes
constexpr std::int64_t kTextureFrames = 1800;  // and a texture

// Clamps first, so a colour out of range cannot wrap round in the cast; 0.5 is 127.5 and rounds to
// 128.
Uint8 Byte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// The overlap of two rectangles (empty, not negative, when they miss).
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool IsGreyShader(const std::string& shader) {
  const std::string s = AsciiLower(shader);
  return s.find("gray") != std::string::npos || s.find("grey") != std::string::npos;
}

// FNV-1a over the bytes of each value.
struct KeyHash {
  // Hashes raw memory, so add only types without padding, whose equal values have equal bytes.
  std::uint64_t h = 1469598103934665603ull;
  template <class T>
  void Add(const T& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    for (std::size_t i = 0; i < sizeof v; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
};

}  // namespace

// A hash of what the items only point at: textures with their versions, and materials. A texture
// redrawn in place keeps its address but changes its version, and so the key. A null texture is
// hashed too, so gaining or losing one also counts.
std::uint64_t SdlRenderer::OutsideKey(ui::DrawList items) {
  KeyHash k;
  for (const auto& item : items) {
    const ui::Texture* t = item.kind == ui::DrawItem::Kind::RawImage ? item.texture.get()
                           : item.sprite                             ? item.sprite->texture.get()
                                                                     : nullptr;
    k.Add(t);
    if (t) k.Add(t->version());
    if (const ui::Material* m = item.material.get()) {
      k.Add(m);
      k.Add(std::hash<std::string>{}(m->shader));
      for (const auto& [name, texture] : m->textures) {
        k.Add(texture.get());
        if (texture) k.Add(texture->version());
      }
      for (const auto& [name, value] : m->floats) k.Add(value);
    }
  }
  return k.h;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, TextRasterizer& text)
    : renderer_(renderer), text_(text) {}

SdlRenderer::~SdlRenderer() {
  // SDL textures belong to their renderer, so this object must go before the SDL_Renderer does.
  for (auto* map : {&textures_, &greyTextures_})
    for (auto& [key, e] : *map) SDL_DestroyTexture(e.texture);
  for (auto& [key, set] : texts_)
    for (auto& e : set.images) SDL_DestroyTexture(e.texture);
}

std::size_t SdlRenderer::cachedTextures() const {
  std::size_t n = textures_.size();
  for (const auto& [key, set] : texts_) n += set.images.size();
  return n;
}

// Gives the SDL copy of a texture, uploading it when it is new or its version has changed; null
// when it has no size, too few pixels or cannot be created. Coloured and grey copies live in
// separate maps, so one texture may have both.
SDL_Texture* SdlRenderer::TextureFor(const std::shared_ptr<ui::Texture>& texture, bool grey) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
  auto& map = grey ? greyTextures_ : textures_;
  auto& e = map[texture.get()];
  e.used = frame_;
  if (e.texture && !e.owner.expired() && e.version == texture->version()) return e.texture;
  // The map is keyed by address, and a new texture may get the address of a dead one; the weak
  // owner tells them apart. A living texture with a new version keeps its SDL texture and is only
  // uploaded again, which needs an unchanged size.
  if (e.texture && (e.owner.expired() || e.owner.lock() != texture)) {
    SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
  }
  const int w = texture->width(), h = texture->height();
  if (!e.texture) {
    e.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!e.texture) return nullptr;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
  }
  const auto& px = texture->pixels();
  // Owner and version are left as they were, so the next call tries again.
  if (px.size() < static_cast<std::size_t>(w) * h * 4) return nullptr;
  if (grey) {
    std::vector<std::uint8_t> g(px.begin(), px.end());
    for (std::size_t i = 0; i + 3 < g.size(); i += 4) {
      // The weights add up to 256, so the shift divides by their sum: white stays 255 and pure red
      // gives 255 * 77 >> 8 = 76. Alpha is kept. The work is done on a copy, as the coloured
      // version needs the original pixels.
      auto l = static_cast<std::uint8_t>((g[i] * 77 + g[i + 1] * 150 + g[i + 2] * 29) >> 8);
      g[i] = g[i + 1] = g[i + 2] = l;
    }
    SDL_UpdateTexture(e.texture, nullptr, g.data(), w * 4);
  } else {
    SDL_UpdateTexture(e.texture, nullptr, px.data(), w * 4);
  }
  ++uploads_;
  e.owner = texture;
  e.version = texture->version();
  return e.texture;
}

// Uploads the coloured copy ahead of its first Draw; a grey one still waits until it is drawn.
bool SdlRenderer::Prepare(const std::shared_ptr<ui::Texture>& texture) {
  return TextureFor(texture, false) != nullptr;
}

namespace {
// SDL's software renderer overflows (and crashes) on textured triangles that
// span many hundreds of pixels or reach far past the surface, so triangles
// are first cut to the visible rectangle and then cut into quarters until
// each is small; the mapping is affine, so the picture is the same.
constexpr float kMaxTriangleSpan = 256;

// The colour stays that of `a`, which is right only because all corners of a triangle here share
// one colour.
SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  SDL_Vertex m = a;
  m.position = {a.position.x + (b.position.x - a.position.x) * t,
                a.position.y + (b.position.y - a.position.y) * t};
  m.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                 a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
  return m;
}

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
  return Lerp(a, b, 0.5f);
}

// Each cut halves the span: 1000 pixels become 500, then 250, which makes 16 triangles. The depth
// limit caps the output at 4^8 triangles whatever the size.
void AddTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                 std::vector<SDL_Vertex>& out, int depth) {
  float x0 = std::min({a.position.x, b.position.x, c.position.x});
  float x1 = std::max({a.position.x, b.position.x, c.position.x});
  float y0 = std::min({a.position.y, b.position.y, c.position.y});
  float y1 = std::max({a.position.y, b.position.y, c.position.y});
  if (depth >= 8 || (x1 - x0 <= kMaxTriangleSpan && y1 - y0 <= kMaxTriangleSpan)) {
    out.insert(out.end(), {a, b, c});
    return;
  }
  SDL_Vertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
  AddTriangle(a, ab, ca, out, depth + 1);
  AddTriangle(ab, b, bc, out, depth + 1);
  AddTriangle(ca, bc, c, out, depth + 1);
  AddTriangle(ab, bc, ca, out, depth + 1);
}

// Keeps the part of a convex polygon on the inside of one edge of the box:
// coordinate `axis` (0 x, 1 y) at least `limit` (or at most, when `below`).
void ClipPolygon(std::vector<SDL_Vertex>& poly, std::vector<SDL_Vertex>& scratch, int axis,
                 float limit, bool below) {
  // Signed distance to the edge, zero or more on the inside.
  auto distance = [&](const SDL_Vertex& v) {
    float p = axis == 0 ? v.position.x : v.position.y;
    return below ? limit - p : p - limit;
  };
  scratch.clear();
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const SDL_Vertex& a = poly[i];
    const SDL_Vertex& b = poly[(i + 1) % poly.size()];
    float da = distance(a), db = distance(b);
    if (da >= 0) scratch.push_back(a);
    // The edge crosses the limit, so one distance is negative and the other is not, and the
    // divisor cannot be zero. From x = -10 to x = 30 with a lower limit of 0, t is -10 / -40 =
    // 0.25, which lands on x = 0.
    if ((da >= 0) != (db >= 0)) scratch.push_back(Lerp(a, b, da / (da - db)));
  }
  poly.swap(scratch);
}
}  // namespace

// Appends to vertices_, which the caller clears first. A corner that is not finite drops the whole
// triangle, since it would spread through the interpolation. One that lies outside visible_ leaves
// an empty polygon and adds nothing. The cut polygon is convex, so a fan from its first corner
// covers it.
void SdlRenderer::AddClipped(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  for (const SDL_Vertex* v : {&a, &b, &c})
    if (!std::isfinite(v->position.x) || !std::isfinite(v->position.y)) return;
  polygon_.assign({a, b, c});
  ClipPolygon(polygon_, scratch_, 0, visible_.x, false);
  ClipPolygon(polygon_, scratch_, 0, visible_.x + visible_.width, true);
  ClipPolygon(polygon_, scratch_, 1, visible_.y, false);
  ClipPolygon(polygon_, scratch_, 1, visible_.y + visible_.height, true);
  for (std::size_t i = 1; i + 1 < polygon_.size(); ++i)
    AddTriangle(polygon_[0], polygon_[i], polygon_[i + 1], vertices_, 0);
}

// One triangle a call: SDL's software renderer takes two triangles in a row
// that look like a rectangle for a copy of a texture rectangle, and gets
// both the picture and its bounds wrong for pieces of a cut triangle.
void SdlRenderer::Submit(SDL_Texture* texture) {
  for (std::size_t i = 0; i + 2 < vertices_.size(); i += 3)
    SDL_RenderGeometry(renderer_, texture, &vertices_[i], 3, nullptr, 0);
  // Counts triangles, while FillUpright and DrawOverlays count one for each quad.
  draws_ += static_cast<int>(vertices_.size() / 3);
}

// A plain rectangle of one colour, upright on the screen: filled as one, since
// SDL's software rasteriser blends the diagonal two triangles share twice
// (a thin line across a translucent mask).
bool SdlRenderer::FillUpright(const ui::Mesh& mesh, SDL_Color c) {
  // False means not handled, and DrawMesh goes on to triangles. Only the counts are checked here;
  // the index values are not read.
  if (mesh.vertices.size() != 4 || mesh.indices.size() != 6) return false;
  float x0 = mesh.vertices[0].position.x, x1 = x0;
  float y0 = mesh.vertices[0].position.y, y1 = y0;
  for (const auto& v : mesh.vertices) {
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  constexpr float kEps = 1e-3f;
  // Every corner must sit on a corner of the bounding box to within a thousandth of a pixel, so a
  // rotated or skewed quad is refused.
  for (const auto& v : mesh.vertices) {
    const bool onX = std::abs(v.position.x - x0) < kEps || std::abs(v.position.x - x1) < kEps;
    const bool onY = std::abs(v.position.y - y0) < kEps || std::abs(v.position.y - y1) < kEps;
    if (!onX || !onY) return false;
  }
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
    return false;
  // The upper edge y1 becomes the top: on a screen 720 high, y from 100 to 150 starts at 570 and
  // is 50 high.
  const Rect shown = Intersect(visible_, Rect{x0, screenHeight_ - y1, x1 - x0, y1 - y0});
  if (shown.width > 0 && shown.height > 0) {
    const SDL_FRect r{shown.x, shown.y, shown.width, shown.height};
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &r);
    ++draws_;
  }
  // True even when nothing was visible, so that DrawMesh does not try the same rectangle again as
  // triangles.
  return true;
}

// Draws a mesh in one colour, multiplied with the texture if there is one. An index out of range
// skips its own triangle and leaves the rest.
void SdlRenderer::DrawMesh(const ui::Mesh& mesh, SDL_Texture* texture, Color color) {
  if (mesh.vertices.empty() || mesh.indices.empty()) return;
  SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  if (c.a == 0) return;
  if (!texture && FillUpright(mesh, c)) return;
  const std::size_t count = mesh.vertices.size();
  auto vertex = [&](int i) {
    const auto& v = mesh.vertices[static_cast<std::size_t>(i)];
    return SDL_Vertex{{v.position.x, screenHeight_ - v.position.y}, c, {v.uv.x, v.uv.y}};
  };
  vertices_.clear();
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const int ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
    if (ia < 0 || ib < 0 || ic < 0 || static_cast<std::size_t>(ia) >= count ||
        static_cast<std::size_t>(ib) >= count || static_cast<std::size_t>(ic) >= count)
      continue;
    AddClipped(vertex(ia), vertex(ib), vertex(ic));
  }
  if (vertices_.empty()) return;
  Submit(texture);
}

void SdlRenderer::DrawImage(const ui::DrawItem& item) {
  std::shared_ptr<ui::Texture> texture;
  if (item.kind == ui::DrawItem::Kind::RawImage) {
    texture = item.texture;
    if (!texture) return;  // a raw image without a texture shows nothing
  } else if (item.sprite) {
    texture = item.sprite->texture;
  }
  const ui::Mesh& mesh = ui::ImageMesh(item);
  bool grey = item.material && IsGreyShader(item.material->shader);
  SDL_Texture* sdlTexture = texture ? TextureFor(texture, grey) : nullptr;
  // A texture that cannot be uploaded hides the image, instead of showing a block of plain colour.
  // An image that has no texture at all goes on and is drawn as that block.
  if (texture && !sdlTexture) return;

  // The two-texture cross-fade: the second texture over the first by its
  // factor ("_Tex2" by "_Blend", or "_SecondTex" by "_SecondTexFade").
  std::shared_ptr<ui::Texture> second;
  float blend = 0;
  if (item.material) {
    for (auto [name, factor] : {std::pair{"_Tex2", "_Blend"}, {"_SecondTex", "_SecondTexFade"}}) {
      auto it = item.material->textures.find(name);
      // The first pair with a texture set wins, even if its factor is 0; then only the first
      // texture is drawn.
      if (it == item.material->textures.end() || !it->second) continue;
      second = it->second;
      blend = std::clamp(item.material->GetFloat(factor, 0), 0.0f, 1.0f);
      break;
    }
  }
  if (second && blend > 0) {
    // The first drawn whole and the second over it, so an opaque pair mixes
    // as blend x second + (1 - blend) x first.
    DrawMesh(mesh, sdlTexture, item.color);
    Color over = item.color;
    // The item's own alpha still counts: at 0.8 and a blend of 0.5 the second goes on at 0.4.
    over.a *= blend;
    if (SDL_Texture* t2 = TextureFor(second, grey)) DrawMesh(mesh, t2, over);
    return;
  }
  DrawMesh(mesh, sdlTexture, item.color);
}

void SdlRenderer::DrawText(const ui::DrawItem& item) {
  const Affine& m = item.world;
  float scale = std::sqrt(m.a * m.a + m.c * m.c);
  // Written as a negated test so that a NaN scale is turned away too, before it reaches the
  // logarithm in TextImage.
  if (!(scale > 1e-4f)) return;
  float alphaBase = std::clamp(item.color.a, 0.0f, 1.0f);
  if (alphaBase <= 0) return;
  // One set per text whatever its scale: the key's scale is fixed.
  auto& set = texts_[TextRasterizer::Key(item, 1, alphaBase)];
  TextEntry* e = TextImage(item, set, scale, alphaBase);
  if (!e || !e->texture) return;
  // The rectangle is in the item's own space and goes through its full transform, so an image
  // rasterised at another scale still covers the same area.
  const Rect& r = e->local;
  Vec2 corners[4] = {
      {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  // Corners run from the bottom left with y up, but image rows run from the top down, so the
  // bottom corners take v = 1.
  Vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  // White leaves the image's own colours as rasterised; only alpha is applied here.
  SDL_Color c{255, 255, 255, Byte(alphaBase)};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    Vec3 p = m.Apply({corners[i].x, corners[i].y, 0});
    v[i] = {{p.x, screenHeight_ - p.y}, c, {uvs[i].x, uvs[i].y}};
  }
  vertices_.clear();
  AddClipped(v[0], v[1], v[2]);
  AddClipped(v[0], v[2], v[3]);
  if (vertices_.empty()) return;
  Submit(e->texture);
}

namespace {
// Scales alike to the text key's hundredths draw the same image.
bool SameScale(float a, float b) {
  // 1.231 and 1.234 both round to 123 and match; 1.236 rounds to 124 and does not.
  return std::lround(a * 100) == std::lround(b * 100);
}
}  // namespace

// Picks the image to draw a text with: one of the exact scale if there is one or it is worth
// making, else a larger one to shrink. The pointer goes into set.images, so it holds only until
// the next image is added.
SdlRenderer::TextEntry* SdlRenderer::TextImage(const ui::DrawItem& item, TextImages& set,
                                               float scale, float alphaBase) {
  auto find = [&](float s) -> TextEntry* {
    for (auto& e : set.images)
      if (SameScale(e.scale, s)) return &e;
    return nullptr;
  };
  auto rasterise = [&](float s) -> TextEntry* {
    TextEntry e;
    e.scale = s;
    if (auto image = text_.Render(item, s, alphaBase)) {
      e.texture = SDL_CreateTextureFromSurface(renderer_, image->surface.get());
      if (e.texture) {
        ++uploads_;
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
      }
      e.local = image->local;
    }
    // Stored even when rendering failed, with a null texture, so a text that cannot be drawn is
    // not tried again in each frame.
    set.images.push_back(e);
    return &set.images.back();
  };
  // A scale asked for in this Draw or the last one holds: the text is at rest.
  bool holds = false;
  for (auto& [s, frame] : set.asked)
    if (SameScale(s, scale) && frame >= frame_ - 1) holds = true;
  // The current scale is added only after the test above; added earlier, it would match itself and
  // each scale would seem to hold. Dropping older entries keeps the list short while a text is
  // being scaled.
  std::erase_if(set.asked, [&](const auto& a) { return a.second < frame_ - 1; });
  set.asked.emplace_back(scale, frame_);

  TextEntry* e = find(scale);
  // The exact scale is made when resizing is off, when the text is at rest, or when it has no
  // image yet.
  if (!e && (!scaledText_ || holds || set.images.empty())) e = rasterise(scale);
  if (!e) {
    // On the move: the smallest image at least this size and at most twice
    // it, else one at the next power of two, resized as it is drawn.
    for (auto& image : set.images)
      if (image.scale >= scale && image.scale <= 2 * scale && (!e || image.scale < e->scale))
        e = &image;
    // A scale of 1.3 gives an image at 2, which then serves the scales from 1 to 2. A growing or
    // shrinking text thus needs a new image once per doubling, not once per frame.
    if (!e) e = rasterise(std::exp2(std::ceil(std::log2(scale))));
    // This picture holds a resized text; a next Draw at the same scale would find it at rest and
    // rasterise it exactly.
    settled_ = false;
  }
  e->used = frame_;
  return e;
}

// Draws the item's plain quads over it, under the same transform. Corners must go round the quad,
// as the two triangles share the diagonal from 0 to 2. They skip AddClipped and are bounded by the
// clip rectangle set in Draw.
void SdlRenderer::DrawOverlays(const ui::DrawItem& item) {
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  for (const auto& q : item.overlays) {
    SDL_Color c{Byte(q.color.r), Byte(q.color.g), Byte(q.color.b), Byte(q.color.a)};
    if (c.a == 0) continue;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
      Vec3 p = item.world.Apply({q.corners[i].x, q.corners[i].y, 0});
      v[i] = {{p.x, screenHeight_ - p.y}, c, {0, 0}};
    }
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
    ++draws_;
  }
}

void SdlRenderer::Draw(ui::DrawList items, Vec2 screen, Color background, bool scaledText) {
  // Goes up before anything is drawn, since the caches stamp their entries with it and TextImage
  // compares it with the frame before.
  ++frame_;
  scaledText_ = scaledText;
  settled_ = true;
  screenHeight_ = screen.y;
  const Rect screenRect{0, 0, screen.x, screen.y};
  visible_ = screenRect;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(background.r), Byte(background.g), Byte(background.b),
                         Byte(background.a));
  SDL_RenderClear(renderer_);
  // Fills and untextured triangles take their blending from the renderer, so it must be on again
  // before the items; textures carry their own mode.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  bool clipping = false;
  for (const auto& item : items) {
    if (item.clipped) {
      // SDL wants whole pixels from the top: on a screen 720 high, a clip at y 100 and 50 high
      // starts at 570.
      SDL_Rect clip{static_cast<int>(std::floor(item.clip.x)),
                    static_cast<int>(std::floor(screenHeight_ - item.clip.y - item.clip.height)),
                    static_cast<int>(std::ceil(item.clip.width)),
                    static_cast<int>(std::ceil(item.clip.height))};
      // An empty clip hides the item together with its overlays.
      if (clip.w <= 0 || clip.h <= 0) continue;
      SDL_RenderSetClipRect(renderer_, &clip);
      clipping = true;
      // Kept in step with SDL's clip rectangle, so that triangles and fills are cut to what can
      // show.
      visible_ =
          Intersect(screenRect, Rect{static_cast<float>(clip.x), static_cast<float>(clip.y),
                                     static_cast<float>(clip.w), static_cast<float>(clip.h)});
    } else if (clipping) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      clipping = false;
      visible_ = screenRect;
    }
    if (item.kind == ui::DrawItem::Kind::Text)
      DrawText(item);
    else
      DrawImage(item);
    if (!item.overlays.empty()) DrawOverlays(item);
  }
  // The clip would otherwise stay on the renderer for whatever is drawn after this.
  if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
  if (frame_ % 60 == 0) Evict();
}

void SdlRenderer::Evict() {
  for (auto* map : {&textures_, &greyTextures_}) {
    for (auto it = map->begin(); it != map->end();) {
      // An expired owner means the texture is gone and can never be asked for again, so its copy
      // need not wait out the frame limit.
      if (it->second.owner.expired() || frame_ - it->second.used > kTextureFrames) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = map->erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    auto& images = it->second.images;
    // The entries hold plain pointers, so their textures must be destroyed before the erase below
    // drops them; both steps need the same age test.
    for (auto& e : images)
      if (frame_ - e.used > kTextFrames && e.texture) SDL_DestroyTexture(e.texture);
    std::erase_if(images, [&](const TextEntry& e) { return frame_ - e.used > kTextFrames; });
    // Dropping the set also forgets the scales it was asked for, so the text starts afresh when it
    // comes back.
    if (images.empty())
      it = texts_.erase(it);
    else
      ++it;
  }
  text_.Trim();
}

}  // namespace host::desktop
