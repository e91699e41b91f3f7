/*
 * Reduces a text's glyph boxes to one bounding box and hangs a thin rectangle below it. GlyphQuads
 * makes the vertices and UnderlineQuad measures them, both for AddOverlays, which emits only the
 * line, and for BuildMesh, which keeps the glyph quads and lets ModifyMesh append the line.
 * Nothing is stored between calls, so the line follows the text's current boxes and colour.
 */
#include "framework/ui/rich_text_underline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/game_object.h"
#include "host/ui/graphic.h"
#include "host/ui/text.h"

namespace {

std::uint8_t Channel(float value) {
  // Clamping first keeps the cast within 0 to 255; lround rounds to the nearest step, so 0.5 gives
  // 127.5 and then 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

std::array<std::uint8_t, 4> Color32(host::Color c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

}  // namespace

std::array<MeshVertex, 4> TesselUnderLine::UnderlineQuad(const std::vector<MeshVertex>& vertices,
                                                         std::array<std::uint8_t, 4> color) {
  const float big = std::numeric_limits<float>::max();
  // The extents start inverted so that the first vertex replaces both of them.
  host::Vec2 min{big, big};
  host::Vec2 max{-big, -big};
  for (const auto& v : vertices) {
    min = {std::min(min.x, v.position.x), std::min(min.y, v.position.y)};
    max = {std::max(max.x, v.position.x), std::max(max.y, v.position.y)};
  }
  auto vertex = [&](float x, float y) { return MeshVertex{{x, y, 0}, color, {0, 0}}; };
  // Corners run top left, top right, bottom right, bottom left, the order GlyphQuads uses. With
  // the lowest vertex at y = 10 the edges lie at 8 and 6.
  return {vertex(min.x, min.y - 2), vertex(max.x, min.y - 2), vertex(max.x, min.y - 4),
          vertex(min.x, min.y - 4)};
}

void TesselUnderLine::ModifyMesh(std::vector<MeshVertex>& vertices) const {
  if (!isActiveAndEnabled()) return;
  auto* graphic = gameObject()->GetComponent<host::ui::Graphic>();
  auto color = Color32(graphic ? graphic->color() : host::Color::White());
  // The quad is complete before the insert, so it measures only the vertices passed in. A second
  // call on the same list would measure the first line too and draw another below it.
  auto quad = UnderlineQuad(vertices, color);
  vertices.insert(vertices.end(), quad.begin(), quad.end());
}

void TesselUnderLine::AddOverlays(const host::ui::Graphic& graphic,
                                  std::vector<host::ui::OverlayQuad>& out) const {
  auto* text = dynamic_cast<const host::ui::Text*>(&graphic);
  if (!text) return;
  std::vector<MeshVertex> vertices = GlyphQuads(*text);
  // Without vertices the extents would keep their inverted start values, so no overlay is added.
  if (vertices.empty()) return;
  auto quad = UnderlineQuad(vertices, Color32(graphic.color()));
  host::ui::OverlayQuad overlay;
  for (int i = 0; i < 4; ++i) overlay.corners[i] = {quad[i].position.x, quad[i].position.y};
  overlay.color = graphic.color();
  out.push_back(overlay);
}

std::vector<MeshVertex> TesselUnderLine::GlyphQuads(const host::ui::Text& text) {
  std::vector<MeshVertex> vertices;
  auto color = Color32(text.color());
  for (const auto& b : text.CharacterBoxes()) {
    // Boxes without width give no vertices and so cannot stretch the underline.
    if (b.width <= 0) continue;
    for (auto p : {host::Vec2{b.x, b.y + b.height}, host::Vec2{b.x + b.width, b.y + b.height},
                   host::Vec2{b.x + b.width, b.y}, host::Vec2{b.x, b.y}})
      vertices.push_back({{p.x, p.y, 0}, color, {0, 0}});
  }
  return vertices;
}

std::vector<MeshVertex> TesselUnderLine::BuildMesh() const {
  std::vector<MeshVertex> vertices;
  auto* text = gameObject() ? gameObject()->GetComponent<host::ui::Text>() : nullptr;
  if (text) vertices = GlyphQuads(*text);
  ModifyMesh(vertices);
  return vertices;
}
