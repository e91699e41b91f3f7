/*
 * Checks the static geometry and colour routines of NuboUtilsGeometry on shapes small enough to
 * work out by hand. The polygon constants feed the area, triangulation, cutting and outline tests,
 * and a separate shoelace sum confirms that triangulations cover their polygons. Output lists are
 * often handed over already filled, or used again after a successful call, so that a routine which
 * appends to them or leaves old results on failure is caught. The tests share only constants, so
 * they can run in any order.
 */
#include "framework/utils/nubo_utils_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using G = NuboUtilsGeometry;
using host::Color;
using host::Vec2;
using host::Vec3;

// Counter-clockwise, as are kSquare2 and kU. The outline tests rely on this: the side called "up"
// is the left of each edge, which for this winding is the inside. Reversing the points would swap
// the expected vertices.
const std::vector<Vec2> kUnitSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const std::vector<Vec2> kSquare2 = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
// A U shape: two arms of 1 x 2 standing on a 3 x 1 base; area 7.
const std::vector<Vec2> kU = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

// Copies both arguments into locals so that each is evaluated once, and the do-while makes the
// whole a single statement. An expected Vec2{...} needs its own parentheses, as the preprocessor
// would otherwise split it at the comma.
#define EXPECT_VEC2_NEAR(expected, actual) \
  do {                                     \
    Vec2 e_ = (expected), a_ = (actual);   \
    EXPECT_NEAR(e_.x, a_.x, 1e-4) << "x";  \
    EXPECT_NEAR(e_.y, a_.y, 1e-4) << "y";  \
  } while (0)

// Area computed without the class under test, so the triangulation check does not lean on
// CalcPolygonArea2D. For the unit square the four cross products are 0, 1, 1 and 0, and half their
// sum is 1.
float ShoelaceArea(const std::vector<Vec2>& p) {
  double sum = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2& a = p[i];
    // The modulus pairs the last point with the first, which closes the ring without a repeated
    // point. An empty list never gets here and yields 0.
    const Vec2& b = p[(i + 1) % p.size()];
    sum += double(a.x) * b.y - double(b.x) * a.y;
  }
  // The sum is negative for a clockwise ring, so the absolute value makes the result independent
  // of winding.
  return static_cast<float>(std::abs(sum) / 2);
}

// The boundary is not treated evenly: x = 0 counts as outside and x = 1 as inside. Callers cannot
// take points on an edge to be uniformly in or out.
TEST(GeometryPointTests, PointInPolygonUsesStrictEdgeComparisons) {
  EXPECT_FALSE(G::IsPointInPoly2D({0, 0.5f}, kUnitSquare));  // left edge
  EXPECT_TRUE(G::IsPointInPoly2D({1, 0.5f}, kUnitSquare));   // right edge
  EXPECT_TRUE(G::IsPointInPoly2D({0.5f, 0.5f}, kUnitSquare));
  EXPECT_FALSE(G::IsPointInPoly2D({2, 0.5f}, kUnitSquare));
  EXPECT_FALSE(G::IsPointInPoly2D({1.5f, 2}, kU));  // the notch of the U
  EXPECT_TRUE(G::IsPointInPoly2D({2.5f, 2}, kU));
  // An empty polygon contains nothing and must not be indexed.
  EXPECT_FALSE(G::IsPointInPoly2D({0.5f, 0.5f}, std::vector<Vec2>{}));
}

// Counter-clockwise turns are positive and lengths do not matter. Exactly opposite vectors give
// -180, not 180, and a zero vector, which has no direction, gives 0 instead of NaN.
TEST(GeometryPointTests, IncludedAngleIsSignedAndZeroForZeroVectors) {
  struct Case {
    Vec2 from, to;
    float degrees;
  };
  const Case cases[] = {
      {{1, 0}, {-1, 0}, -180}, {{1, 0}, {0, 1}, 90}, {{1, 0}, {0, -1}, -90}, {{1, 0}, {3, 0}, 0},
      {{0, 2}, {-1, 0}, 90},   {{1, 0}, {1, 1}, 45}, {{0, 0}, {1, 0}, 0},    {{1, 0}, {0, 0}, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(c.degrees, G::CalcIncludedAngle2D(c.from, c.to), 1e-3)
        << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
}

// The sign of the distance tells the side: positive to the left of the direction from the first
// end to the second, negative to the right. Both outputs are written through references.
TEST(GeometryPointTests, ClosestPointOnSegmentGivesFootAndSignedDistance) {
  Vec2 foot;
  float d = 99;
  ASSERT_TRUE(G::ClosestPointOnLine2D({1, 1}, {0, 0}, {2, 0}, foot, d));
  EXPECT_VEC2_NEAR((Vec2{1, 0}), foot);
  EXPECT_NEAR(1, d, 1e-5);

  // Below a segment that runs towards +x is its right side, hence -2 for a point two units away.
  ASSERT_TRUE(G::ClosestPointOnLine2D({1, -2}, {0, 0}, {2, 0}, foot, d));
  EXPECT_NEAR(-2, d, 1e-5);

  // A diagonal segment: (0, 2) lies on its left at distance sqrt(2).
  ASSERT_TRUE(G::ClosestPointOnLine2D({0, 2}, {0, 0}, {2, 2}, foot, d));
  EXPECT_VEC2_NEAR((Vec2{1, 1}), foot);
  EXPECT_NEAR(std::sqrt(2.0f), d, 1e-4);
}

// The foot must fall strictly between the ends. (0, 5) and (2, 5) project exactly onto an end and
// are refused just like (-1, 1), which projects beyond one.
TEST(GeometryPointTests, ClosestPointOutsideOrLevelWithTheEndsIsFalse) {
  for (Vec2 p : {Vec2{0, 5}, Vec2{2, 5}, Vec2{-1, 1}, Vec2{3, 0}}) {
    // Starting from 7 shows that a refused call resets the foot and the distance to 0 instead of
    // leaving them alone.
    Vec2 foot{7, 7};
    float d = 7;
    EXPECT_FALSE(G::ClosestPointOnLine2D(p, {0, 0}, {2, 0}, foot, d)) << p.x << "," << p.y;
    EXPECT_EQ(0, d);
    EXPECT_EQ(0, foot.x);
    EXPECT_EQ(0, foot.y);
  }
}

// The result is twice a signed triangle area, not a distance; its sign gives the side, with left
// positive. Comparing with exactly 0 works here because small whole numbers have no rounding
// error.
TEST(GeometryPointTests, PointOnLineAndMultAreCrossProducts) {
  EXPECT_EQ(0, G::IsPointOnLine2D({1, 1}, {0, 0}, {2, 2}));
  EXPECT_GT(G::IsPointOnLine2D({0, 1}, {0, 0}, {2, 2}), 0);
  EXPECT_LT(G::IsPointOnLine2D({1, 0}, {0, 0}, {2, 2}), 0);
  // The third point is the common origin: 2 * 2 - 0 * 0 = 4. Swapping the first two points flips
  // the sign.
  EXPECT_DOUBLE_EQ(4.0, G::mult({2, 0}, {0, 2}, {0, 0}));
  EXPECT_DOUBLE_EQ(-4.0, G::mult({0, 2}, {2, 0}, {0, 0}));
}

// The second case has a vertical line, which has no finite slope, so a formula of the form y = mx
// + b would not do.
TEST(GeometryPointTests, LineIntersectionOfCrossingAndParallelLines) {
  EXPECT_VEC2_NEAR((Vec2{0.5f, 0.5f}), G::CalcLineIntersection2D({0, 0}, {1, 1}, {0, 1}, {1, 0}));
  EXPECT_VEC2_NEAR((Vec2{3, 1}), G::CalcLineIntersection2D({3, 0}, {3, 5}, {0, 1}, {1, 1}));
  // Infinite lines: the crossing may lie beyond both segments.
  EXPECT_VEC2_NEAR((Vec2{4, 4}), G::CalcLineIntersection2D({0, 0}, {1, 1}, {4, 0}, {4, 1}));
  // Parallel lines report their missing crossing as NaN in both coordinates. NaN compares unequal
  // even to itself, so callers have to test with isnan.
  Vec2 parallel = G::CalcLineIntersection2D({0, 0}, {1, 0}, {0, 1}, {1, 1});
  EXPECT_TRUE(std::isnan(parallel.x));
  EXPECT_TRUE(std::isnan(parallel.y));
}

// Segment a-b is tested against c-d, and touching counts as meeting. Neither a bounding box test
// nor a side test is enough alone. For (0, 0)-(4, 4) and (3, 0)-(4, 1) the boxes overlap, but both
// ends of the second give the cross product -12, so they lie on one side. For collinear segments
// all cross products are 0, and only the boxes tell an overlap from a gap.
TEST(GeometryPointTests, SegmentIntersection) {
  struct Case {
    Vec2 a, b, c, d;
    bool meets;
  };
  const Case cases[] = {
      {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true},   // crossing
      {{0, 0}, {1, 1}, {1, 1}, {2, 0}, true},   // touching at an end
      {{0, 0}, {2, 0}, {1, 0}, {3, 0}, true},   // collinear overlap
      {{0, 0}, {1, 0}, {2, 1}, {3, 1}, false},  // boxes apart
      {{0, 0}, {4, 0}, {1, 1}, {3, 2}, false},  // same side
      {{0, 0}, {4, 4}, {3, 0}, {4, 1}, false},  // boxes overlap, no crossing
      {{0, 0}, {4, 0}, {2, -1}, {2, 1}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.meets, G::IsLineSegmentIntersect(c.a, c.b, c.c, c.d));
}

TEST(GeometryAreaTests, TriangleAndPolygonAreas) {
  // The Vec3 overload measures in the xy plane, so a z of 99 has no effect on the area.
  EXPECT_FLOAT_EQ(0.5f, G::CalcTriangleArea2D({0, 0}, {1, 0}, Vec3{0, 1, 99}));
  EXPECT_FLOAT_EQ(0.5f, G::CalcTriangleArea2D({0, 0}, {0, 1}, Vec2{1, 0}));  // unsigned
  EXPECT_FLOAT_EQ(1, G::CalcPolygonArea2D(kUnitSquare));
  // Fewer than three points enclose nothing and give 0.
  EXPECT_FLOAT_EQ(0, G::CalcPolygonArea2D(std::vector<Vec2>{{0, 0}, {1, 1}}));
  EXPECT_FLOAT_EQ(0, G::CalcPolygonArea2D(std::vector<Vec2>{}));
  EXPECT_NEAR(7, G::CalcPolygonArea2D(kU), 1e-4);
}

TEST(GeometryAreaTests, TriangulationOfSmallPolygons) {
  // The leftover 9 must be gone after the call, since the list is replaced and not extended.
  std::vector<int> triangles{9};
  ASSERT_TRUE(G::Polygon2Triangles2D(std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}}, triangles));
  EXPECT_EQ((std::vector<int>{0, 1, 2}), triangles);

  ASSERT_TRUE(G::Polygon2Triangles2D(kUnitSquare, triangles));
  // Only the count is checked, as either diagonal splits the square into two valid triangles.
  EXPECT_EQ(6u, triangles.size());

  // Two points cannot form a triangle. The call reports false and also empties the list, which
  // still holds the six indices of the square.
  EXPECT_FALSE(G::Polygon2Triangles2D(std::vector<Vec2>{{0, 0}, {1, 0}}, triangles));
  EXPECT_TRUE(triangles.empty());
  EXPECT_FALSE(G::Polygon2Triangles2D(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}}, triangles));
  ASSERT_TRUE(
      G::Polygon2Triangles2D(std::vector<Vec3>{{0, 0, 5}, {1, 0, 5}, {1, 1, 5}}, triangles));
  EXPECT_EQ((std::vector<int>{0, 1, 2}), triangles);
}

// Concave polygons, including ones whose leftmost ear holds another vertex
// (so the ring is split along a diagonal): n - 2 triangles that tile the
// polygon exactly, each inside it.
TEST(GeometryAreaTests, TriangulationOfConcavePolygonsTilesThem) {
  // In the arrow the ear at (0, 0) is the triangle (0, 0), (4, -2), (4, 2) with area 8, while the
  // whole arrow covers only 2. The one valid split is along (0, 0)-(1, 0), giving two triangles of
  // area 1.
  const std::vector<std::vector<Vec2>> polygons = {
      kU,
      // An arrow whose notch vertex (1, 0) lies inside the ear at (0, 0).
      {{0, 0}, {4, -2}, {1, 0}, {4, 2}},
      {{0, 0}, {3, -3}, {6, 0}, {3, -1}, {2, 2}, {1, -0.5f}},
      {{0, 2}, {5, 0}, {1, 2.1f}, {5, 4}},
  };
  for (const auto& poly : polygons) {
    std::vector<int> triangles;
    ASSERT_TRUE(G::Polygon2Triangles2D(poly, triangles));
    // This has to hold before the loop below, which reads the indices in threes.
    ASSERT_EQ(3 * (poly.size() - 2), triangles.size());
    float sum = 0;
    for (size_t i = 0; i < triangles.size(); i += 3) {
      const Vec2& a = poly[triangles[i]];
      const Vec2& b = poly[triangles[i + 1]];
      const Vec2& c = poly[triangles[i + 2]];
      float area = G::CalcTriangleArea2D(a, b, c);
      // The area is unsigned, so this rejects flat triangles but says nothing about winding.
      EXPECT_GT(area, 0);
      sum += area;
      Vec2 centroid{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
      // Works together with the area sum. A triangle laid across a notch has its centroid outside
      // the polygon, while overlaps or gaps show up as a wrong total.
      EXPECT_TRUE(G::IsPointInPoly2D(centroid, poly)) << centroid.x << "," << centroid.y;
    }
    EXPECT_NEAR(ShoelaceArea(poly), sum, 1e-3);
  }
}

// The first argument is the number of steps, so a curve has one point more than that. A lone
// control point comes back as a single point whatever the number of steps.
TEST(GeometryCurveTests, BezierCurves) {
  EXPECT_TRUE(G::BezierCurveWithArray(4, std::vector<Vec2>{}).empty());
  auto single = G::BezierCurveWithArray(4, std::vector<Vec2>{{3, 4}});
  ASSERT_EQ(1u, single.size());
  EXPECT_VEC2_NEAR((Vec2{3, 4}), single[0]);

  const std::vector<Vec2> quad = {{0, 0}, {1, 2}, {2, 0}};
  // Zero steps are raised to one, which leaves just the two ends of the curve.
  auto coarse = G::BezierCurveWithArray(0, quad);
  ASSERT_EQ(2u, coarse.size());
  EXPECT_VEC2_NEAR((Vec2{0, 0}), coarse[0]);
  EXPECT_VEC2_NEAR((Vec2{2, 0}), coarse[1]);

  // Four steps put curve[1] at t = 0.25. The weights of the last two control points are 2 * 0.75 *
  // 0.25 = 0.375 and 0.0625, so x = 0.375 + 0.125 = 0.5 and y = 0.375 * 2 = 0.75.
  auto curve = G::BezierCurve(4, quad);
  ASSERT_EQ(5u, curve.size());
  EXPECT_VEC2_NEAR((Vec2{0, 0}), curve[0]);
  EXPECT_VEC2_NEAR((Vec2{0.5f, 0.75f}), curve[1]);
  EXPECT_VEC2_NEAR((Vec2{1, 1}), curve[2]);
  EXPECT_VEC2_NEAR((Vec2{2, 0}), curve[4]);

  // A cubic: at t = 0.5 the point is (p0 + 3 p1 + 3 p2 + p3) / 8.
  auto cubic = G::BezierCurveWithArray(2, std::vector<Vec2>{{0, 0}, {0, 4}, {4, 4}, {4, 0}});
  // x = (0 + 0 + 12 + 4) / 8 = 2 and y = (0 + 12 + 12 + 0) / 8 = 3.
  EXPECT_VEC2_NEAR((Vec2{2, 3}), cubic[1]);
}

// Each corner is replaced by a quadratic curve with the corner as its control point. At range 1
// the curves start and end at edge midpoints, so neighbouring curves meet without crossing.
TEST(GeometryCurveTests, SmoothingRoundsEveryCorner) {
  const std::vector<Vec3> rect = {{0, 0, 7}, {4, 0, 7}, {4, 2, 7}, {0, 2, 7}};
  EXPECT_TRUE(G::SmoothingPolygon2D(std::vector<Vec3>{}, 1, 2, false).empty());

  auto smooth = G::SmoothingPolygon2D(rect, 1, 2, false);
  // Precision 2 gives three points per corner, and four corners make 12.
  ASSERT_EQ(12u, smooth.size());
  // Corner (0, 0): from halfway towards (0, 2) to halfway towards (4, 0).
  EXPECT_FLOAT_EQ(0, smooth[0].x);
  EXPECT_FLOAT_EQ(1, smooth[0].y);
  // Halfway along the curve from (0, 1) to (2, 0) around (0, 0): x = 2 / 4 and y = 1 / 4.
  EXPECT_FLOAT_EQ(0.5f, smooth[1].x);
  EXPECT_FLOAT_EQ(0.25f, smooth[1].y);
  EXPECT_FLOAT_EQ(2, smooth[2].x);
  EXPECT_FLOAT_EQ(0, smooth[2].y);
  // The input has z = 7, but the smoothed points are flat at z = 0.
  EXPECT_FLOAT_EQ(0, smooth[0].z);

  // Equal legs at every corner; a range above 1 counts as 1 and precision 0 as 1.
  auto even = G::SmoothingPolygon2D(rect, 5, 0, true);
  ASSERT_EQ(8u, even.size());
  EXPECT_FLOAT_EQ(0, even[0].x);
  EXPECT_FLOAT_EQ(1, even[0].y);
  // With equal legs the shorter edge decides for both. Half of 2 is 1, so the curve ends at (1, 0)
  // and not at the midpoint (2, 0) of the long edge.
  EXPECT_FLOAT_EQ(1, even[1].x);
  EXPECT_FLOAT_EQ(0, even[1].y);
}

TEST(GeometryCurveTests, OptimizeDropsSmallTriangles) {
  // An empty polygon gives no value at all, as distinct from a polygon with nothing to remove.
  EXPECT_FALSE(G::OptimizePolygon2D(std::vector<Vec2>{}, 0.1f).has_value());

  // A small first triangle: the second point goes and the walk ends at once,
  // although later points are collinear too.
  auto line = G::OptimizePolygon2D(std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 3}}, 0.1f);
  ASSERT_TRUE(line.has_value());
  // What remains is (0, 0), (2, 0), (3, 0), (3, 3). The point (3, 0) stays although (0, 0), (2, 0)
  // and (3, 0) also span no area.
  ASSERT_EQ(4u, line->size());
  EXPECT_VEC2_NEAR((Vec2{0, 0}), (*line)[0]);
  EXPECT_VEC2_NEAR((Vec2{2, 0}), (*line)[1]);

  // A full walk: the midpoint of the top edge goes.
  auto square =
      G::OptimizePolygon2D(std::vector<Vec2>{{0, 0}, {2, 0}, {2, 2}, {1, 2}, {0, 2}}, 0.1f);
  ASSERT_TRUE(square.has_value());
  EXPECT_EQ(4u, square->size());
  // Searches for the removed point instead of comparing positions, so the check does not depend on
  // where the result starts.
  for (const Vec2& p : *square) EXPECT_FALSE(p.x == 1 && p.y == 2);

  // Nothing below the threshold: all points stay.
  auto kept = G::OptimizePolygon2D(kUnitSquare, 0.1f);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(4u, kept->size());
}

// Picks out the pieces on one side of the cut, so tests need not assume an order among the pieces.
// The result holds copies in their original relative order.
std::vector<G::PolygonPointSet> SetsWithSide(const std::vector<G::PolygonPointSet>& sets,
                                             int side) {
  std::vector<G::PolygonPointSet> out;
  for (const auto& s : sets)
    if (s.Side == side) out.push_back(s);
  return out;
}

// Side is 1 to the left of the cut's direction and -1 to its right. The cut runs upwards at x = 1,
// so the left piece is the half with smaller x.
TEST(GeometryCutTests, CutThroughTwoOppositeSides) {
  std::vector<G::PolygonPointSet> pieces;
  ASSERT_TRUE(G::CutPolygon2D({1, -1}, {1, 3}, kSquare2, pieces));
  ASSERT_EQ(2u, pieces.size());
  auto left = SetsWithSide(pieces, 1);
  auto right = SetsWithSide(pieces, -1);
  ASSERT_EQ(1u, left.size());
  ASSERT_EQ(1u, right.size());
  EXPECT_NEAR(2, G::CalcPolygonArea2D(left[0].Points), 1e-4);
  EXPECT_NEAR(2, G::CalcPolygonArea2D(right[0].Points), 1e-4);
  // Points on the cut belong to both pieces, so each bound includes x = 1, with a tolerance for
  // rounding.
  for (const Vec2& p : left[0].Points) EXPECT_LE(p.x, 1 + 1e-4);
  for (const Vec2& p : right[0].Points) EXPECT_GE(p.x, 1 - 1e-4);
}

TEST(GeometryCutTests, CutThatDoesNotCrossTwiceFails) {
  // Starts with one element to show that a failed cut clears the list.
  std::vector<G::PolygonPointSet> pieces(1);
  // Starts outside, ends inside: the single crossing is dropped.
  EXPECT_FALSE(G::CutPolygon2D({1, -1}, {1, 1}, kSquare2, pieces));
  EXPECT_TRUE(pieces.empty());
  // Starts inside: its first crossing is dropped.
  EXPECT_FALSE(G::CutPolygon2D({1, 1}, {1, 3}, kSquare2, pieces));
  // Misses the polygon.
  EXPECT_FALSE(G::CutPolygon2D({5, -1}, {5, 3}, kSquare2, pieces));
  // The cut needs a polygon of at least three points.
  EXPECT_FALSE(G::CutPolygon2D({0, 0}, {1, 1}, std::vector<Vec2>{{0, 0}, {1, 0}}, pieces));
}

// Going towards +x, left is up. The line y = 2 meets the U at x = 0, 1, 2 and 3, and these
// crossings pair up into one cut per arm. That takes a 1 x 1 top off each arm and leaves 7 - 2 = 5
// in one piece below.
TEST(GeometryCutTests, CutOfConcavePolygonGivesThreePieces) {
  std::vector<G::PolygonPointSet> pieces;
  ASSERT_TRUE(G::CutPolygon2D({-1, 2}, {4, 2}, kU, pieces));
  ASSERT_EQ(3u, pieces.size());
  auto tops = SetsWithSide(pieces, 1);
  auto bottom = SetsWithSide(pieces, -1);
  ASSERT_EQ(2u, tops.size());
  ASSERT_EQ(1u, bottom.size());
  for (const auto& top : tops) EXPECT_NEAR(1, G::CalcPolygonArea2D(top.Points), 1e-4);
  EXPECT_NEAR(5, G::CalcPolygonArea2D(bottom[0].Points), 1e-4);
}

// This overload removes a strip centred on the cut line. With width 0.5 around x = 1 the strip
// runs from 0.75 to 1.25, and each remaining piece is 0.75 * 2 = 1.5 in area.
TEST(GeometryCutTests, BandCutKeepsOnlyPiecesAboveMinArea) {
  std::vector<G::PolygonPointSet> pieces;
  ASSERT_TRUE(G::CutPolygon2D({1, -1}, {1, 3}, 0.5f, 1.0f, kSquare2, pieces));
  ASSERT_EQ(2u, pieces.size());
  EXPECT_EQ(1, pieces[0].Side);
  EXPECT_EQ(-1, pieces[1].Side);
  for (const Vec2& p : pieces[0].Points) EXPECT_LE(p.x, 0.75f + 1e-4);
  for (const Vec2& p : pieces[1].Points) EXPECT_GE(p.x, 1.25f - 1e-4);
  EXPECT_NEAR(1.5f, G::CalcPolygonArea2D(pieces[0].Points), 1e-4);

  // Each piece has area 1.5: a larger minimum keeps none of them.
  ASSERT_TRUE(G::CutPolygon2D({1, -1}, {1, 3}, 0.5f, 1.51f, kSquare2, pieces));
  // The cut itself succeeded, so the call returns true with an empty list. Callers must look at
  // the list as well as the result.
  EXPECT_TRUE(pieces.empty());

  // Off centre: only the larger piece (x above 0.75, area 2.5) passes.
  ASSERT_TRUE(G::CutPolygon2D({0.5f, -1}, {0.5f, 3}, 0.5f, 1, kSquare2, pieces));
  // The strip runs from 0.25 to 0.75. The left remainder has area 0.25 * 2 = 0.5, below the
  // minimum of 1, and is dropped.
  ASSERT_EQ(1u, pieces.size());
  EXPECT_EQ(-1, pieces[0].Side);
  EXPECT_NEAR(2.5f, G::CalcPolygonArea2D(pieces[0].Points), 1e-4);

  // A cut line that ends inside the polygon fails here too, even with no minimum area.
  EXPECT_FALSE(G::CutPolygon2D({1, -1}, {1, 1}, 0.5f, 0, kSquare2, pieces));
  EXPECT_TRUE(pieces.empty());
}

// Points link into closed rings through raw next pointers, and the list names just one point of
// each ring. Finding c therefore means walking from a through b.
TEST(GeometryCutTests, CutPointListLookupFollowsRings) {
  G::PolygonCutPoint a, b, c, loner;
  a.next = &b;
  b.next = &c;
  c.next = &a;
  // A ring of one point links to itself, so a walk from it comes straight back to its start.
  loner.next = &loner;
  std::vector<G::PolygonCutPoint*> rings{&loner, &a};
  EXPECT_TRUE(G::HasPolygonCutPointInList(&c, rings));
  EXPECT_TRUE(G::HasPolygonCutPointInList(&loner, rings));
  G::PolygonCutPoint stranger;
  EXPECT_FALSE(G::HasPolygonCutPointInList(&stranger, rings));
  EXPECT_FALSE(G::HasPolygonCutPointInList(&a, {}));
}

// The width is the full one, so each side is offset by 1. The path goes right and then up: its
// left offsets y = 1 and x = 0 meet at (0, 1), its right offsets y = -1 and x = 2 at (2, -1).
TEST(GeometryMeshTests, ThreePointMitre) {
  Vec2 up, down;
  G::CalcThreePointsIntersection2D(2, up, down, std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}});
  EXPECT_VEC2_NEAR((Vec2{0, 1}), up);
  EXPECT_VEC2_NEAR((Vec2{2, -1}), down);

  // Collinear points have no mitre: the middle point moves straight aside.
  G::CalcThreePointsIntersection2D(2, up, down, std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}});
  EXPECT_VEC2_NEAR((Vec2{1, 1}), up);
  EXPECT_VEC2_NEAR((Vec2{1, -1}), down);
  // A repeated point likewise.
  G::CalcThreePointsIntersection2D(2, up, down, std::vector<Vec2>{{1, 0}, {1, 0}, {2, 0}});
  EXPECT_VEC2_NEAR((Vec2{1, 1}), up);

  // Without three points both outputs are set to zero, replacing the values left by the calls
  // above.
  G::CalcThreePointsIntersection2D(2, up, down, std::vector<Vec2>{{0, 0}, {1, 0}});
  EXPECT_VEC2_NEAR((Vec2{0, 0}), up);
  EXPECT_VEC2_NEAR((Vec2{0, 0}), down);
}

// Each point yields an up and a down vertex, at indices 2k and 2k + 1, half the width away from
// each edge. Four edges with two triangles each need 24 indices.
TEST(GeometryMeshTests, OutlineBorderWithoutUvs) {
  std::vector<Vec2> border, uvs;
  std::vector<int> triangles;
  ASSERT_TRUE(G::CalcPolygonOutlineBorder2D(kUnitSquare, 0.2f, border, uvs, triangles, false));
  ASSERT_EQ(8u, border.size());
  EXPECT_VEC2_NEAR((Vec2{0.1f, 0.1f}), border[0]);    // up: inside of a counter-clockwise ring
  EXPECT_VEC2_NEAR((Vec2{-0.1f, -0.1f}), border[1]);  // down
  EXPECT_VEC2_NEAR((Vec2{0.9f, 0.1f}), border[2]);
  ASSERT_EQ(24u, triangles.size());
  EXPECT_EQ((std::vector<int>{0, 1, 2, 1, 2, 3}),
            std::vector<int>(triangles.begin(), triangles.begin() + 6));
  // The closing edge joins point 3, at vertices 6 and 7, to point 0 by reusing vertices 0 and 1.
  EXPECT_EQ((std::vector<int>{0, 1, 6, 1, 7, 6}),
            std::vector<int>(triangles.end() - 6, triangles.end()));
  ASSERT_EQ(8u, uvs.size());
  EXPECT_VEC2_NEAR((Vec2{0.5f, 1}), uvs[0]);
  EXPECT_VEC2_NEAR((Vec2{0.5f, 0}), uvs[1]);

  // The outputs still hold the square's outline, and a failed call has to empty all three.
  EXPECT_FALSE(G::CalcPolygonOutlineBorder2D(std::vector<Vec2>{{0, 0}, {1, 0}}, 0.2f, border, uvs,
                                             triangles, false));
  EXPECT_TRUE(border.empty() && uvs.empty() && triangles.empty());
}

// Corner vertices cannot be shared here, because the same position needs a different u on each of
// its two edges. Each edge gets four vertices of its own, hence 16.
TEST(GeometryMeshTests, OutlineBorderWithUvsHasAQuadPerEdge) {
  std::vector<Vec2> border, uvs;
  std::vector<int> triangles;
  ASSERT_TRUE(G::CalcPolygonOutlineBorder2D(kUnitSquare, 0.2f, border, uvs, triangles, true));
  ASSERT_EQ(16u, border.size());
  ASSERT_EQ(16u, uvs.size());
  ASSERT_EQ(24u, triangles.size());
  EXPECT_EQ((std::vector<int>{12, 13, 14, 13, 14, 15}),
            std::vector<int>(triangles.end() - 6, triangles.end()));
  // The last quad closes back to point 0's pair.
  EXPECT_VEC2_NEAR(border[0], border[14]);
  EXPECT_VEC2_NEAR(border[1], border[15]);
  // Edge 0 runs along x from 0; edge 1 starts at travelled length 1.
  const float expectedU[8] = {0.1f, -0.1f, 0.9f, 1.1f, 1.1f, 0.9f, 1.9f, 2.1f};
  for (int k = 0; k < 8; ++k) {
    EXPECT_NEAR(expectedU[k], uvs[k].x, 1e-4) << k;
    EXPECT_EQ(k % 2 == 0 ? 1.0f : 0.0f, uvs[k].y) << k;
  }
}

// Here the width is applied in full to either side, unlike in CalcPolygonOutlineBorder2D. Squares
// for the points come first and bands for the edges after them, each with four vertices and six
// indices. Three of each use 24 vertices and 36 indices, fewer than the lists hold, so the list
// sizes do not tell how much was written.
TEST(GeometryMeshTests, PolygonOutlineSquaresAndBands) {
  const std::vector<Vec3> tri = {{0, 0, 3}, {2, 0, 3}, {0, 2, 3}};
  std::vector<Vec3> border;
  std::vector<Vec2> uvs;
  std::vector<int> triangles;
  G::CalcPolygonOutline(tri, 0.5f, border, uvs, triangles);
  ASSERT_EQ(72u, border.size());
  ASSERT_EQ(72u, uvs.size());
  ASSERT_EQ(108u, triangles.size());
  // Square around point 1.
  EXPECT_FLOAT_EQ(1.5f, border[4].x);
  EXPECT_FLOAT_EQ(-0.5f, border[4].y);
  // Squares are laid at z = 0, while the bands keep the polygon's z of 3.
  EXPECT_FLOAT_EQ(0, border[4].z);
  EXPECT_FLOAT_EQ(2.5f, border[6].x);
  EXPECT_FLOAT_EQ(0.5f, border[6].y);
  EXPECT_EQ((std::vector<int>{4, 6, 5, 4, 7, 6}),
            std::vector<int>(triangles.begin() + 6, triangles.begin() + 12));
  // Band of edge 0 (point 0 to point 1) starts at vertex 12, index 18.
  EXPECT_FLOAT_EQ(0, border[12].x);
  EXPECT_FLOAT_EQ(0.5f, border[12].y);
  EXPECT_FLOAT_EQ(3, border[12].z);
  EXPECT_FLOAT_EQ(2, border[13].x);
  EXPECT_FLOAT_EQ(-0.5f, border[15].y);
  EXPECT_FLOAT_EQ(1, uvs[12].y);
  EXPECT_FLOAT_EQ(0, uvs[14].y);
  EXPECT_EQ((std::vector<int>{12, 13, 14, 13, 15, 14}),
            std::vector<int>(triangles.begin() + 18, triangles.begin() + 24));
  // Past the written part everything stays zero.
  for (size_t k = 24; k < border.size(); ++k) EXPECT_EQ(0, border[k].x);
  // Index triples of zeros repeat vertex 0, so these triangles have no area and draw nothing.
  for (size_t k = 36; k < triangles.size(); ++k) EXPECT_EQ(0, triangles[k]);
}

// The vector is the direction in which the light travels, so (1, 0) strikes the two left edges.
// Each lit edge becomes a quad that is pushed out against the light.
TEST(GeometryMeshTests, HighlightCoversTheEdgesFacingTheLight) {
  const std::vector<Vec3> diamond = {{0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
  std::vector<Vec3> vertices;
  std::vector<int> triangles;
  std::vector<Vec2> uv;
  G::CalcPolygonHighlightArea(diamond, {1, 0}, 0.5f, vertices, triangles, uv);
  ASSERT_EQ(8u, vertices.size());
  // A quad lists the edge's end, its start, then both moved by -0.5 along x, start first. The edge
  // from (0, 1) to (-1, 0) thus continues with (-0.5, 1) and (-1.5, 0).
  const Vec2 expected[8] = {{-1, 0}, {0, 1},  {-0.5f, 1}, {-1.5f, 0},
                            {0, -1}, {-1, 0}, {-1.5f, 0}, {-0.5f, -1}};
  for (int k = 0; k < 8; ++k) {
    EXPECT_NEAR(expected[k].x, vertices[k].x, 1e-4) << k;
    EXPECT_NEAR(expected[k].y, vertices[k].y, 1e-4) << k;
  }
  EXPECT_EQ((std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}), triangles);
  ASSERT_EQ(8u, uv.size());
  // v is 0 on the polygon's edge and 1 on the shifted side.
  EXPECT_FLOAT_EQ(0, uv[1].y);
  EXPECT_FLOAT_EQ(1, uv[2].y);

  // Light from below: the lower edges, shifted against the light.
  G::CalcPolygonHighlightArea(diamond, {0, 1}, 0.5f, vertices, triangles, uv);
  ASSERT_EQ(8u, vertices.size());
  // Checks relations within each quad, so either lower edge may come first.
  for (int quad = 0; quad < 2; ++quad) {
    const Vec3* v = &vertices[4 * quad];
    EXPECT_LE(v[0].y + v[1].y, 0);
    EXPECT_NEAR(v[1].x, v[2].x, 1e-4);
    EXPECT_NEAR(v[1].y - 0.5f, v[2].y, 1e-4);
    EXPECT_NEAR(v[0].y - 0.5f, v[3].y, 1e-4);
  }

  G::CalcPolygonHighlightArea(std::vector<Vec3>{}, {1, 0}, 0.5f, vertices, triangles, uv);
  EXPECT_TRUE(vertices.empty() && triangles.empty() && uv.empty());
}

// Alpha plays no part, as the red case with alpha 0 shows. Black has no hue and is marked with -1,
// whereas grey gets hue 0. Magenta is given as 300, not as -60.
TEST(GeometryColourTests, RgbToHsv) {
  struct Case {
    Color rgb;
    float h, s, v;
  };
  const Case cases[] = {
      {{0, 1, 0, 1}, 120, 1, 1},   {{0, 0, 0, 1}, -1, 0, 0},  {{1, 0, 0, 0}, 0, 1, 1},
      {{0, 0, 1, 1}, 240, 1, 1},   {{1, 0, 1, 1}, 300, 1, 1}, {{0.5f, 0.5f, 0.5f, 1}, 0, 0, 0.5f},
      {{1, 0.5f, 0, 1}, 30, 1, 1},
  };
  for (const Case& c : cases) {
    float h, s, v;
    G::RGB2HSV(c.rgb, h, s, v);
    EXPECT_NEAR(c.h, h, 1e-3) << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b;
    EXPECT_NEAR(c.s, s, 1e-5);
    EXPECT_NEAR(c.v, v, 1e-5);
  }
}

// Hues of 360 and more wrap round: 720.5 acts as 0.5, so green is 0.5 / 60. A hue of -120 gives
// the green of 120, not the blue of 240. Saturation and value above 1 count as 1, and alpha is
// passed through.
TEST(GeometryColourTests, HsvToRgb) {
  struct Case {
    float h, s, v;
    Color rgb;
  };
  const Case cases[] = {
      {360, 1, 1, {1, 0, 0, 0.25f}},
      {120, 1, 1, {0, 1, 0, 0.25f}},
      {-120, 1, 1, {0, 1, 0, 0.25f}},
      {300, 1, 1, {1, 0, 1, 0.25f}},
      {330, 1, 1, {1, 0, 0.5f, 0.25f}},
      {720.5f, 1, 1, {1, 0.5f / 60, 0, 0.25f}},
      {45, 0, 0.3f, {0.3f, 0.3f, 0.3f, 0.25f}},
      {30, 2, 2, {1, 0.5f, 0, 0.25f}},
  };
  for (const Case& c : cases) {
    Color rgb = G::HSV2RGB(c.h, c.s, c.v, 0.25f);
    EXPECT_NEAR(c.rgb.r, rgb.r, 1e-4) << c.h;
    EXPECT_NEAR(c.rgb.g, rgb.g, 1e-4) << c.h;
    EXPECT_NEAR(c.rgb.b, rgb.b, 1e-4) << c.h;
    EXPECT_FLOAT_EQ(0.25f, rgb.a);
  }
}

// The three colours have blue, red and green as their largest channel in turn, so each way of
// deriving the hue is exercised.
TEST(GeometryColourTests, HsvRoundTrip) {
  for (Color c :
       {Color{0.2f, 0.4f, 0.9f, 1}, Color{0.9f, 0.1f, 0.3f, 1}, Color{0.3f, 0.8f, 0.2f, 1}}) {
    float h, s, v;
    G::RGB2HSV(c, h, s, v);
    Color back = G::HSV2RGB(h, s, v, 1);
    EXPECT_NEAR(c.r, back.r, 1e-4);
    EXPECT_NEAR(c.g, back.g, 1e-4);
    EXPECT_NEAR(c.b, back.b, 1e-4);
  }
}

// Going to Vec2 drops z and coming back sets it to 0, so a round trip loses the original z of 3.
TEST(GeometryConversionTests, PointArrays) {
  auto flat = G::V3sToV2s(std::vector<Vec3>{{1, 2, 3}, {4, 5, 6}});
  ASSERT_EQ(2u, flat.size());
  EXPECT_EQ(4, flat[1].x);
  EXPECT_EQ(5, flat[1].y);
  auto raised = G::V2sToV3s(flat);
  ASSERT_EQ(2u, raised.size());
  EXPECT_EQ(1, raised[0].x);
  EXPECT_EQ(0, raised[0].z);
  EXPECT_TRUE(G::V2sToV3s(std::vector<Vec2>{}).empty());
}

}  // namespace
