#pragma once
// 2D geometry and colour routines of the framework's static utility class,
// with a camera snapshot and the scene routines for layers and skinned
// meshes. NuboUtils derives from this class, so every member is reachable as
// NuboUtils::<name>.
//
// Conventions: angles are in degrees; "left" of a direction d is (-d.y, d.x);
// a polygon is a list of points whose last point closes back to the first.
// The segment frame of a segment s->e rotates by CalcIncludedAngle2D((1,0),
// e - s) and translates to s: local x runs along the segment, local y is
// positive on its left.
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/math.h"

namespace host {
class Camera;
class GameObject;
class SkinnedMeshRenderer;
class Texture2D;
class Transform;
}  // namespace host

class NuboUtilsGeometry {
 public:
  using Vec2 = host::Vec2;
  using Vec3 = host::Vec3;
  using Color = host::Color;

  // A point of a polygon ring being cut.
  class PolygonCutPoint {
   public:
    Vec2 pos;     // world position
    Vec2 invPos;  // position in the cut's segment frame
    PolygonCutPoint* next = nullptr;
    PolygonCutPoint* prev = nullptr;
  };

  // One piece of a cut polygon, in ring order.
  class PolygonPointSet {
   public:
    std::vector<Vec2> Points;
    int Side = 0;  // 1 left of the cut, -1 right of it, 0 until known
  };

  // A ring node of the triangulation, holding an index into the point list.
  class PtIndex {
   public:
    int index = 0;
    PtIndex* next = nullptr;
    PtIndex* prev = nullptr;
  };

  // A ring node of the polygon simplification.
  class Vector2Node {
   public:
    Vec2 point;
    Vector2Node* next = nullptr;
  };

  // --- Point and line tests ---

  // Foot of the perpendicular from point onto the segment, when it falls
  // strictly inside the segment; d is the signed distance (positive on the
  // left). Otherwise false with retPoint = (0, 0) and d = 0.
  static bool ClosestPointOnLine2D(Vec2 point, Vec2 start, Vec2 end, Vec2& retPoint, float& d);
  // Signed angle from one vector to the other, -180 to 180; 0 when either is zero.
  static float CalcIncludedAngle2D(Vec2 from, Vec2 to);
  // Even-odd rule.
  static bool IsPointInPoly2D(Vec2 point, std::span<const Vec2> poly);
  // Zero when p lies on the line through start and end; the sign tells the side.
  static float IsPointOnLine2D(Vec2 p, Vec2 start, Vec2 end);
  // Crossing of the infinite lines p1p2 and p3p4; both coordinates are NaN
  // when the lines are parallel.
  static Vec2 CalcLineIntersection2D(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4);
  // Cross product of (a - c) and (b - c).
  static double mult(Vec2 a, Vec2 b, Vec2 c);
  // Whether the segments aa-bb and cc-dd meet; touching counts.
  static bool IsLineSegmentIntersect(Vec2 aa, Vec2 bb, Vec2 cc, Vec2 dd);

  // --- Areas and triangulation ---

  static float CalcTriangleArea2D(Vec2 p1, Vec2 p2, Vec3 p3);
  static float CalcTriangleArea2D(Vec2 p1, Vec2 p2, Vec2 p3);
  static float CalcPolygonArea2D(std::span<const Vec2> points);
  // Ear-cutting triangulation of a simple polygon: n - 2 index triples.
  // False (and no triangles) for fewer than 3 points.
  static bool Polygon2Triangles2D(std::span<const Vec2> points, std::vector<int>& triangles);
  static bool Polygon2Triangles2D(std::span<const Vec3> points, std::vector<int>& triangles);
  // One step of the triangulation on the ring holding node. Ring copies are
  // allocated in nodes, which must outlive the ring.
  static void SplitPolygon2Triangles2D(PtIndex* node, std::span<const Vec2> points,
                                       std::vector<int>& triangles, int& index,
                                       std::deque<PtIndex>& nodes);

  // --- Curves and polygon shaping ---

  // precision + 1 points of the Bezier curve with the given control points.
  static std::vector<Vec2> BezierCurve(int precision, std::span<const Vec2> points);
  static std::vector<Vec2> BezierCurveWithArray(int precision, std::span<const Vec2> points);
  // Rounds every corner with a quadratic Bezier; z of the result is 0.
  static std::vector<Vec3> SmoothingPolygon2D(std::span<const Vec3> points, float range,
                                              int precision, bool cornerEquidistance);
  // Drops points whose triangle with their neighbours is smaller than
  // optimization. Nothing for no points.
  static std::optional<std::vector<Vec2>> OptimizePolygon2D(std::span<const Vec2> inpoints,
                                                            float optimization);

  // --- Cutting ---

  // Cuts a simple polygon along the segment start-end into pieces.
  static bool CutPolygon2D(Vec2 start, Vec2 end, std::span<const Vec2> points,
                           std::vector<PolygonPointSet>& polygons);
  // Removes a band of cutLineWidth along the segment; keeps the pieces on
  // either side whose area is above minArea.
  static bool CutPolygon2D(Vec2 start, Vec2 end, float cutLineWidth, float minArea,
                           std::span<const Vec2> points, std::vector<PolygonPointSet>& polygons);
  // Whether point lies on any of the rings starting at the listed nodes.
  static bool HasPolygonCutPointInList(const PolygonCutPoint* point,
                                       const std::vector<PolygonCutPoint*>& list);

  // --- Meshes ---

  // Mitred border of width around a closed polygon (quads per edge).
  static bool CalcPolygonOutlineBorder2D(std::span<const Vec2> linePoints, float width,
                                         std::vector<Vec2>& borderPoints, std::vector<Vec2>& uvs,
                                         std::vector<int>& triangles, bool calcUv);
  // Mitred offsets of the middle of three points to both sides. Where the
  // offset lines are parallel (collinear points) the middle point is offset
  // straight to the side.
  static void CalcThreePointsIntersection2D(float width, Vec2& up, Vec2& down,
                                            std::span<const Vec2> threePoints);
  // A square of radius around every point and a band of radius along every edge.
  static void CalcPolygonOutline(std::span<const Vec3> polygonPoints, float radius,
                                 std::vector<Vec3>& borderPoints, std::vector<Vec2>& uvs,
                                 std::vector<int>& triangles);
  // Quads of width behind every edge that faces the light.
  static void CalcPolygonHighlightArea(std::span<const Vec3> points, Vec2 lightDirection,
                                       float width, std::vector<Vec3>& vertices,
                                       std::vector<int>& triangles, std::vector<Vec2>& uv);

  // --- Colour ---

  // h in degrees [0, 360) (-1 for black), s and v in [0, 1]. Alpha is ignored.
  static void RGB2HSV(Color rgb, float& h, float& s, float& v);
  static Color HSV2RGB(float h, float s, float v, float alpha);

  // --- Conversions ---

  static std::vector<Vec2> V3sToV2s(std::span<const Vec3> points);
  static std::vector<Vec3> V2sToV3s(std::span<const Vec2> points);

  // --- Camera, layers and skinned meshes ---

  // Renders the camera once into a temporary w x h target and returns its
  // pixels as a new texture (ARGB32, no mip chain). The camera's own target
  // and the active target are restored. std::invalid_argument for no camera
  // or a size below 1.
  static std::shared_ptr<host::Texture2D> Snapshoot(host::Camera* camera, int w, int h);
  // The mask of the named layers; a name that names no layer sets bit 31.
  static int NameToLayer(std::span<const std::string> layerNames);
  // Moves the object of every renderer on an active object at or below
  // object to the named layer. std::invalid_argument, and nothing moved, when
  // no layer has that name.
  static void SetAllRenderersLayer(host::GameObject* object, std::string_view layerName);
  // Moves the first skinned mesh at or below newSkinObject (active objects
  // only) under newSkinObject's parent, binds it to the target bones of the
  // same names (bones without a namesake are dropped; the root bone is kept
  // when it has none) and destroys newSkinObject at the end of the frame.
  // Null, and nothing changed, when there is no skinned mesh.
  static host::SkinnedMeshRenderer* Skin2Skeleton(host::GameObject* newSkinObject,
                                                  std::span<host::Transform* const> targetBones);
};
