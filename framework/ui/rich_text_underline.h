#pragma once
// A mesh effect that draws one underline below the graphic on its object (a
// text): each time the mesh is built it adds a quad 2 units thick whose top
// edge lies 2 units below the lowest vertex, spanning the widest extent of
// all vertices, in the graphic's colour. While the effect is switched off
// the mesh is left as it is. No code adds it; templates carry it.
//
// The quad reaches the draw list as an overlay of the text's draw item, so
// every renderer draws it; BuildMesh gives the same quad on the text's glyph
// quads, for renderers that draw meshes.
#include <array>
#include <cstdint>
#include <vector>

#include "host/component.h"
#include "host/math.h"
#include "host/ui/mesh_effect.h"

struct MeshVertex {
  host::Vec3 position;
  std::array<std::uint8_t, 4> color{255, 255, 255, 255};
  host::Vec2 uv0;
};

namespace host::ui {
class Text;
}

class TesselUnderLine : public host::ui::MeshEffect {
 public:
  HOST_COMPONENT(TesselUnderLine)

  // The underline as an overlay of the text on this object.
  void AddOverlays(const host::ui::Graphic& graphic,
                   std::vector<host::ui::OverlayQuad>& out) const override;

  // Adds the underline quad to vertices (the graphic's mesh), only while the
  // effect is active and enabled.
  void ModifyMesh(std::vector<MeshVertex>& vertices) const;
  // The quad for a mesh and a colour (no activity test).
  static std::array<MeshVertex, 4> UnderlineQuad(const std::vector<MeshVertex>& vertices,
                                                 std::array<std::uint8_t, 4> color);
  // The mesh of the text on this object (four vertices per character, in
  // local space) with the underline added.
  std::vector<MeshVertex> BuildMesh() const;

 private:
  static std::vector<MeshVertex> GlyphQuads(const host::ui::Text& text);
};
