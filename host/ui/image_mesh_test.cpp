/*
 * Checks the meshes BuildImageMesh makes for linear, radial, sliced and aspect-preserving images,
 * with no engine or canvas running. Each test fills in a DrawItem by hand, builds its mesh and
 * compares bounding box, area or index count. Radial cases look only at area and bounds, so their
 * triangulation may change freely. The checks on vertices[0] and vertices[2] do depend on order: a
 * cell's lower-left corner comes first and its opposite corner two places later.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "host/ui/draw_list.h"

namespace host::ui {
namespace {

DrawItem Item(Rect r) {
  DrawItem d;
  d.localRect = r;
  d.world.tx = 1000;  // the mesh is in screen space
  d.shape.type = ImageType::Filled;
  return d;
}

Rect Bounds(const Mesh& m) {
  // The limits start inverted so that the first vertex replaces all four. A mesh without vertices
  // therefore gives a negative size, which matches no expected rectangle.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (auto& v : m.vertices) {
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

TEST(ImageMesh, LinearFillsCutFromTheirOrigin) {
  auto d = Item({0, 0, 100, 40});
  d.shape.fillMethod = FillMethod::Horizontal;
  d.shape.fillAmount = 0.25f;
  auto m = BuildImageMesh(d);
  EXPECT_EQ(Bounds(m), (Rect{1000, 0, 25, 40}));
  // The texture is cut along with the shape rather than squeezed into it: the right edge at a
  // quarter of the width samples u = 0.25.
  EXPECT_FLOAT_EQ(m.vertices[2].uv.x, 0.25f);
  d.shape.fillOrigin = 1;
  // Origin 1 measures from the right edge: 1000 + 100 - 25 = 1075.
  EXPECT_EQ(Bounds(BuildImageMesh(d)), (Rect{1075, 0, 25, 40}));
  d.shape.fillMethod = FillMethod::Vertical;
  d.shape.fillOrigin = 0;
  d.shape.fillAmount = 0.5f;
  EXPECT_EQ(Bounds(BuildImageMesh(d)), (Rect{1000, 0, 100, 20}));
}

TEST(ImageMesh, RadialFillsCoverTheirShareOfTheRectangle) {
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // An eighth of a turn from the bottom middle is a triangle with legs of 50, hence 1250.
    float area;  // of a 100 x 100 square
    // Area alone can't tell clockwise from anticlockwise; the bounds can.
    Rect bounds;
  } cases[] = {
      {FillMethod::Radial360, 2, true, 0.25f, 2500, {1050, 50, 50, 50}},   // top, to the right
      {FillMethod::Radial360, 2, false, 0.25f, 2500, {1000, 50, 50, 50}},  // top, to the left
      {FillMethod::Radial360, 0, true, 0.5f, 5000, {1000, 0, 50, 100}},    // bottom, up the left
      {FillMethod::Radial360, 0, true, 0.125f, 1250, {1000, 0, 50, 50}},
      {FillMethod::Radial360, 1, true, 1.0f, 10000, {1000, 0, 100, 100}},
      {FillMethod::Radial180, 0, true, 0.5f, 5000, {1000, 0, 50, 100}},
      {FillMethod::Radial90, 0, true, 0.5f, 5000, {1000, 0, 100, 100}},
      {FillMethod::Radial90, 0, true, 1.0f, 10000, {1000, 0, 100, 100}},
  };
  for (auto& c : cases) {
    auto d = Item({0, 0, 100, 100});
    d.shape.fillMethod = c.method;
    d.shape.fillOrigin = c.origin;
    d.shape.fillClockwise = c.clockwise;
    d.shape.fillAmount = c.amount;
    auto m = BuildImageMesh(d);
    EXPECT_NEAR(m.Area(), c.area, 0.5f) << static_cast<int>(c.method) << " " << c.amount;
    Rect b = Bounds(m);
    EXPECT_NEAR(b.x, c.bounds.x, 0.01f);
    EXPECT_NEAR(b.y, c.bounds.y, 0.01f);
    EXPECT_NEAR(b.width, c.bounds.width, 0.01f);
    EXPECT_NEAR(b.height, c.bounds.height, 0.01f);
  }
  auto d = Item({0, 0, 100, 100});
  d.shape.fillAmount = 0;
  EXPECT_TRUE(BuildImageMesh(d).indices.empty());
}

TEST(ImageMesh, SlicedKeepsBordersAndPreserveAspectFits) {
  auto tex = std::make_shared<Texture>(40, 40, std::vector<std::uint8_t>(40 * 40 * 4));
  auto sprite = Sprite::Create(tex);
  sprite->border = {10, 10, 10, 10};
  DrawItem d;
  d.localRect = {0, 0, 200, 100};
  d.sprite = sprite;
  d.shape.type = ImageType::Sliced;
  auto m = BuildImageMesh(d);
  // Three by three cells, each two triangles of three indices.
  EXPECT_EQ(m.indices.size(), 9u * 6);
  EXPECT_NEAR(m.Area(), 200 * 100, 0.01f);
  // The lower-left cell is 10 x 10 pixels and shows the texture's bottom-left corner.
  EXPECT_EQ(m.vertices[0].position, (Vec2{0, 0}));
  EXPECT_EQ(m.vertices[0].uv, (Vec2{0, 1}));
  EXPECT_EQ(m.vertices[2].position, (Vec2{10, 10}));
  // The border is 10 of 40 texels, so u is 0.25; v runs downwards from the top, so it is 1 - 0.25.
  EXPECT_EQ(m.vertices[2].uv, (Vec2{0.25f, 0.75f}));
  d.shape.fillCenter = false;
  EXPECT_EQ(BuildImageMesh(d).indices.size(), 8u * 6);

  DrawItem p;
  p.localRect = {-100, -50, 200, 100};  // centred pivot
  p.sprite = sprite;
  p.shape.preserveAspect = true;
  // A square sprite in 200 x 100 shrinks to 100 x 100, and the spare 100 is split evenly: -100 +
  // 50 = -50.
  EXPECT_EQ(Bounds(BuildImageMesh(p)), (Rect{-50, -50, 100, 100}));
}

}  // namespace
}  // namespace host::ui
