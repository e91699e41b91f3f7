/*
 * Measures, triangulates, smooths, cuts and meshes 2D polygons given as plain point lists, and
 * converts colours between RGB and HSV. Nothing is kept between calls: results leave through
 * return values and output arguments. Projection onto a segment, cutting and running-length
 * texture coordinates share one device, moving points into a frame whose x axis follows the
 * segment. Triangulation and cutting relink rings of nodes held in a deque, because appending to a
 * deque leaves pointers to its earlier elements valid. Polygon area builds on the triangulation,
 * and the wide cut builds on two plain cuts filtered by side and area.
 */
#include "framework/utils/nubo_utils_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/utils/vector_math.h"

using utils_math::Frame2;
using utils_math::V2;
using utils_math::V3;

namespace {

constexpr float kRadToDeg = 57.29578f;

// The segment frame of start -> end.
Frame2 SegmentFrame(V2 start, V2 end) {
  // A zero-length segment gets angle 0, so its frame keeps the world axes and only moves the
  // origin to start.
  float angle = NuboUtilsGeometry::CalcIncludedAngle2D({1, 0}, (end - start).ToHost());
  return Frame2::FromDegrees(start, angle);
}

}  // namespace

// --- Point and line tests ---

bool NuboUtilsGeometry::ClosestPointOnLine2D(Vec2 point, Vec2 start, Vec2 end, Vec2& retPoint,
                                             float& d) {
  Frame2 frame = SegmentFrame(V2::Of(start), V2::Of(end));
  V2 local = frame.ToLocal(V2::Of(point));
  V2 localEnd = frame.ToLocal(V2::Of(end));
  // Both ends are excluded, and a zero-length segment has localEnd.x = 0, so nothing can pass. For
  // start (0,0), end (10,0) and point (3,4) the local position is (3,4), giving d = 4 and a foot
  // at (3,0).
  if (local.x > 0 && local.x < localEnd.x) {
    d = local.y;
    retPoint = frame.ToWorld({local.x, 0}).ToHost();
    return true;
  }
  d = 0;
  retPoint = Vec2{0, 0};
  return false;
}

float NuboUtilsGeometry::CalcIncludedAngle2D(Vec2 from, Vec2 to) {
  V2 a = V2::Of(from), b = V2::Of(to);
  // Multiplying the squared lengths first gets the product of both lengths with one square root.
  // The threshold below also treats extremely short vectors as having no direction.
  float denominator = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
  if (denominator < 1e-15f) return 0;
  // Rounding can push the quotient just past 1 for parallel vectors, and acos would then return
  // NaN; the clamp prevents that.
  float cosine = std::clamp(utils_math::Dot(a, b) / denominator, -1.0f, 1.0f);
  float angle = std::acos(cosine) * kRadToDeg;
  // Exactly opposite vectors have a zero cross product and take the second branch, so they give
  // -180 rather than 180.
  return utils_math::Cross(a, b) > 0 ? angle : -angle;
}

bool NuboUtilsGeometry::IsPointInPoly2D(Vec2 point, std::span<const Vec2> poly) {
  bool inside = false;
  const size_t n = poly.size();
  // j trails i by one and starts at the last point, which includes the closing edge. For an empty
  // polygon n - 1 wraps around, but the loop body never runs and the result is false.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2& pi = poly[i];
    const Vec2& pj = poly[j];
    // Passing this test means the two y values differ, so the division below cannot be by zero.
    // The strict comparison on both ends also makes a ray through a shared vertex count
    // consistently for the two edges meeting there.
    if ((point.y < pj.y) != (point.y < pi.y)) {
      float x = pi.x + (pi.y - point.y) * (pj.x - pi.x) / (pi.y - pj.y);
      // Counts crossings to the left of the point. In the unit square, (0.5, 0.5) has edges at x =
      // 0 and x = 1 on its row and only the first toggles, so it is inside. By the same rule a
      // point on the left side is outside and one on the right side is inside.
      if (point.x > x) inside = !inside;
    }
  }
  return inside;
}

// The value is twice the signed area of the triangle p, start, end, so it grows with distance and
// is not a normalised distance. With start (0,0), end (1,0) and p (0,1) it is 1: positive means
// left of the direction. A non-zero result means off the line.
float NuboUtilsGeometry::IsPointOnLine2D(Vec2 p, Vec2 start, Vec2 end) {
  return (start.x - p.x) * (end.y - p.y) - (start.y - p.y) * (end.x - p.x);
}

NuboUtilsGeometry::Vec2 NuboUtilsGeometry::CalcLineIntersection2D(Vec2 p1, Vec2 p2, Vec2 p3,
                                                                  Vec2 p4) {
  V2 d1 = V2::Of(p2) - V2::Of(p1);
  V2 d2 = V2::Of(p4) - V2::Of(p3);
  float a = d1.y * d2.x;
  float b = d1.x * d2.y;
  // An exact test: lines that are merely close to parallel still yield a finite, possibly very
  // distant point. A line given by two equal points has a zero direction and also ends here.
  if (a - b == 0) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    return Vec2{nan, nan};
  }
  // For (0,0)-(2,2) against (0,2)-(2,0), a = 4 and b = -4, so x = 8 / 8 = 1 and y = -8 / -8 = 1.
  float x = (d1.x * d2.x * (p3.y - p1.y) + a * p1.x - b * p3.x) / (a - b);
  float y = (d1.y * d2.y * (p3.x - p1.x) + b * p1.y - a * p3.y) / (b - a);
  return Vec2{x, y};
}

double NuboUtilsGeometry::mult(Vec2 a, Vec2 b, Vec2 c) {
  // The arithmetic is done on floats and widened only on return, so the double result carries no
  // extra precision.
  float value = (a.x - c.x) * (b.y - c.y) - (b.x - c.x) * (a.y - c.y);
  return value;
}

bool NuboUtilsGeometry::IsLineSegmentIntersect(Vec2 aa, Vec2 bb, Vec2 cc, Vec2 dd) {
  // The bounding box tests are needed for collinear segments, not just for speed. For (0,0)-(1,0)
  // and (2,0)-(3,0) every cross product below is zero, which would count as touching; only the
  // boxes tell them apart.
  if (std::max(aa.x, bb.x) < std::min(cc.x, dd.x)) return false;
  if (std::max(aa.y, bb.y) < std::min(cc.y, dd.y)) return false;
  if (std::max(cc.x, dd.x) < std::min(aa.x, bb.x)) return false;
  if (std::max(cc.y, dd.y) < std::min(aa.y, bb.y)) return false;
  // Each side test is formed in single precision, the product in double.
  auto side = [](V2 p, V2 origin, V2 dir) { return utils_math::Cross(p - origin, dir); };
  V2 a = V2::Of(aa), b = V2::Of(bb), c = V2::Of(cc), d = V2::Of(dd);
  // A positive product means both ends lie strictly on one side of the other segment. Two tiny
  // floats multiplied in single precision could underflow to zero and pass for a touch, which the
  // double avoids.
  if (static_cast<double>(side(c, a, b - a)) * side(d, a, b - a) > 0) return false;
  if (static_cast<double>(side(a, c, d - c)) * side(b, c, d - c) > 0) return false;
  return true;
}

// --- Areas and triangulation ---

float NuboUtilsGeometry::CalcTriangleArea2D(Vec2 p1, Vec2 p2, Vec3 p3) {
  // The shoelace formula for three points; the absolute value makes the result independent of
  // winding. The z of p3 is not used.
  return std::abs(p1.x * p2.y + p2.x * p3.y + p1.y * p3.x - p1.x * p3.y - p1.y * p2.x -
                  p2.y * p3.x) *
         0.5f;
}

float NuboUtilsGeometry::CalcTriangleArea2D(Vec2 p1, Vec2 p2, Vec2 p3) {
  return CalcTriangleArea2D(p1, p2, Vec3{p3.x, p3.y, 0});
}

float NuboUtilsGeometry::CalcPolygonArea2D(std::span<const Vec2> points) {
  if (points.size() < 3) return 0;
  if (points.size() == 3) return CalcTriangleArea2D(points[0], points[1], points[2]);
  std::vector<int> triangles;
  // The area is a sum of unsigned triangle areas, so it does not depend on the direction in which
  // the points run.
  if (!Polygon2Triangles2D(points, triangles)) return 0;
  float area = 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3)
    area += CalcTriangleArea2D(points[triangles[i]], points[triangles[i + 1]],
                               points[triangles[i + 2]]);
  return area;
}

bool NuboUtilsGeometry::Polygon2Triangles2D(std::span<const Vec2> points,
                                            std::vector<int>& triangles) {
  triangles.clear();
  const int n = static_cast<int>(points.size());
  if (n < 3) return false;
  // The splitting step appends node copies while older nodes still point at each other. A vector
  // could reallocate and leave those links dangling.
  std::deque<PtIndex> nodes(n);
  for (int i = 0; i < n; ++i) {
    nodes[i].index = i;
    nodes[i].next = &nodes[(i + 1) % n];
    nodes[i].prev = &nodes[(i + n - 1) % n];
  }
  // A ring of n points yields n - 2 triangles, so five points need 9 slots. The slots exist up
  // front because the splitting step writes by position through index.
  triangles.assign(3 * n - 6, 0);
  int index = 0;
  SplitPolygon2Triangles2D(&nodes[0], points, triangles, index, nodes);
  return true;
}

// Triangulates the projection onto the xy plane; the returned indices still refer to the original
// 3D points.
bool NuboUtilsGeometry::Polygon2Triangles2D(std::span<const Vec3> points,
                                            std::vector<int>& triangles) {
  if (points.size() <= 2) {
    triangles.clear();
    return false;
  }
  std::vector<Vec2> flat = V3sToV2s(points);
  return Polygon2Triangles2D(std::span<const Vec2>(flat), triangles);
}

void NuboUtilsGeometry::SplitPolygon2Triangles2D(PtIndex* node, std::span<const Vec2> points,
                                                 std::vector<int>& triangles, int& index,
                                                 std::deque<PtIndex>& nodes) {
  auto write = [&](const PtIndex* a, const PtIndex* b, const PtIndex* c) {
    // Refuses a triple that would not fit, so the writes stay within the presized array.
    if (index + 3 > static_cast<int>(triangles.size())) return false;
    triangles[index++] = a->index;
    triangles[index++] = b->index;
    triangles[index++] = c->index;
    return true;
  };
  auto copy = [&](const PtIndex* of) -> PtIndex* {
    nodes.push_back(PtIndex{of->index, nullptr, nullptr});
    return &nodes.back();
  };
  // Iterates instead of recursing on the ear-cut branch, so long rings do not
  // grow the stack; the diagonal split still recurses on one side.
  while (true) {
    if (node->next->next->next == node) {
      // Node, next, previous follows the ring cyclically, so each triangle keeps the winding of
      // the input polygon. The ear below is written in the same order.
      write(node, node->next, node->prev);
      return;
    }
    PtIndex* v = node;
    // The leftmost vertex of a simple polygon cannot be a reflex corner, which makes it a
    // candidate for an ear. On equal x the first one met is kept.
    for (PtIndex* p = node->next; p != node; p = p->next)
      if (points[p->index].x < points[v->index].x) v = p;

    V2 pv = V2::Of(points[v->index]);
    const Vec2 triangle[3] = {points[v->index], points[v->next->index], points[v->prev->index]};
    PtIndex* nearest = nullptr;
    float nearestDistance = 0;
    // v and its two neighbours are skipped because they are the corners of the candidate triangle.
    // Another vertex inside it means the ear cannot be cut off directly.
    for (PtIndex* p = v->next->next; p != v->prev; p = p->next) {
      if (!IsPointInPoly2D(points[p->index], triangle)) continue;
      float dist = (V2::Of(points[p->index]) - pv).SqrMagnitude();
      if (!nearest || dist < nearestDistance) {
        nearest = p;
        nearestDistance = dist;
      }
    }

    if (nearest) {
      PtIndex* s = nearest;
      // Both ends of the diagonal belong to both halves, so each is duplicated. One ring becomes
      // v2, the old v->next up to s->prev, then s2; the other is v, s and the rest. In a hexagon
      // with v = 0 and s = 3 these are 0,1,2,3 and 0,3,4,5, giving 2 + 2 triangles.
      PtIndex* v2 = copy(v);
      PtIndex* s2 = copy(s);
      v2->next = v->next;
      v->next->prev = v2;
      s2->prev = s->prev;
      s->prev->next = s2;
      s2->next = v2;
      v2->prev = s2;
      // These two links are overwritten last, since the lines above still read the old v->next and
      // s->prev.
      v->next = s;
      s->prev = v;
      SplitPolygon2Triangles2D(v2, points, triangles, index, nodes);
      node = v;
      continue;
    }

    // A failed write means the output is already full, so the work stops.
    if (!write(v, v->next, v->prev)) return;
    // Fresh copies of both neighbours are joined to each other, leaving v out. The ring is one
    // node shorter each time, which leads to the three-node exit above.
    PtIndex* prev = copy(v->prev);
    PtIndex* next = copy(v->next);
    prev->prev = v->prev->prev;
    prev->prev->next = prev;
    next->next = v->next->next;
    next->next->prev = next;
    prev->next = next;
    next->prev = prev;
    node = prev;
  }
}

// --- Curves and polygon shaping ---

std::vector<NuboUtilsGeometry::Vec2> NuboUtilsGeometry::BezierCurve(int precision,
                                                                    std::span<const Vec2> points) {
  return BezierCurveWithArray(precision, points);
}

std::vector<NuboUtilsGeometry::Vec2> NuboUtilsGeometry::BezierCurveWithArray(
    int precision, std::span<const Vec2> points) {
  std::vector<Vec2> curve;
  if (points.empty()) return curve;
  if (points.size() == 1) {
    curve.push_back(points[0]);
    return curve;
  }
  // At least one step is needed: zero would divide by zero in the parameter below.
  precision = std::max(precision, 1);
  std::vector<V2> work;
  curve.reserve(precision + 1);
  for (int i = 0; i <= precision; ++i) {
    float t = (1.0f / precision) * i;
    work.clear();
    for (const Vec2& p : points) work.push_back(V2::Of(p));
    // Repeated interpolation between neighbours shortens the list by one per pass until two points
    // remain. For (0,0), (1,2), (2,0) at t = 0.5 the pass gives (0.5,1) and (1.5,1), and the last
    // interpolation gives (1,1). Working in place is fine because work[k + 1] is read before it is
    // overwritten.
    while (work.size() > 2) {
      for (size_t k = 0; k + 1 < work.size(); ++k)
        work[k] = utils_math::Lerp(work[k], work[k + 1], t);
      work.pop_back();
    }
    curve.push_back(utils_math::Lerp(work[0], work[1], t).ToHost());
  }
  return curve;
}

std::vector<NuboUtilsGeometry::Vec3> NuboUtilsGeometry::SmoothingPolygon2D(
    std::span<const Vec3> points, float range, int precision, bool cornerEquidistance) {
  std::vector<Vec3> result;
  const size_t n = points.size();
  if (n == 0) return result;
  range = std::clamp(range, 0.0f, 1.0f);
  precision = std::max(precision, 1);
  // Halving the range keeps each corner within its half of an edge. At range 1 neighbouring curves
  // meet at the edge midpoint without overlapping; at 0.4, a corner at (0,0) with its next point
  // at (10,0) ends its curve at (2,0).
  const float h = range * 0.5f;
  const float step = 1.0f / precision;
  result.reserve(n * (precision + 1));
  for (size_t i = 0; i < n; ++i) {
    V2 c = V3::Of(points[i]).Xy();
    V2 p = V3::Of(points[(i + n - 1) % n]).Xy();
    V2 q = V3::Of(points[(i + 1) % n]).Xy();
    V2 a = c + (p - c) * h;
    V2 b = c + (q - c) * h;
    if (cornerEquidistance) {
      // Uses the shorter of the two cut lengths on both sides, making the curve symmetric even
      // where a long edge meets a short one.
      float m = std::min((c - a).Magnitude(), (c - b).Magnitude());
      a = c + (a - c).Normalized() * m;
      b = c + (b - c).Normalized() * m;
    }
    for (int j = 0; j <= precision; ++j) {
      float t = step * j;
      // A quadratic Bezier from a to b with the corner as control point, so the corner itself is
      // approached but not reached unless the range is 0. Every input point yields precision + 1
      // output points.
      V2 point = utils_math::Lerp(utils_math::Lerp(a, c, t), utils_math::Lerp(c, b, t), t);
      result.push_back(point.ToHost3(0));
    }
  }
  return result;
}

std::optional<std::vector<NuboUtilsGeometry::Vec2>> NuboUtilsGeometry::OptimizePolygon2D(
    std::span<const Vec2> inpoints, float optimization) {
  const size_t n = inpoints.size();
  if (n == 0) return std::nullopt;
  if (n == 1) return std::vector<Vec2>{inpoints[0]};
  std::vector<Vector2Node> ring(n);
  for (size_t i = 0; i < n; ++i) {
    ring[i].point = inpoints[i];
    // These pointers stay valid because the vector is not resized after this. Dropping a point is
    // then just a relink.
    ring[i].next = &ring[(i + 1) % n];
  }
  Vector2Node* first = &ring[0];
  Vector2Node* at = first;
  while (true) {
    Vector2Node* b = at->next;
    Vector2Node* c = b->next;
    // The comparison is strict and areas are not negative, so a threshold of 0 or less drops
    // nothing. Where the walk goes on after a drop, at stays put and the next candidate is
    // measured from the last kept point.
    if (CalcTriangleArea2D(at->point, b->point, c->point) < optimization) {
      at->next = c;
      if (at == first || b == first) break;
    } else {
      at = b;
      if (at == first) break;
    }
  }
  std::vector<Vec2> result;
  // Collection starts at at and not at first, because first may itself have been unlinked. The
  // result can therefore begin at a different point than the input.
  Vector2Node* p = at;
  do {
    result.push_back(p->point);
    p = p->next;
  } while (p != at);
  return result;
}

// --- Cutting ---

bool NuboUtilsGeometry::CutPolygon2D(Vec2 start, Vec2 end, std::span<const Vec2> points,
                                     std::vector<PolygonPointSet>& polygons) {
  polygons.clear();
  const size_t n = points.size();
  if (n < 3) return false;
  const bool startInside = IsPointInPoly2D(start, points);

  std::deque<PolygonCutPoint> nodes(n);
  const Frame2 frame = SegmentFrame(V2::Of(start), V2::Of(end));
  for (size_t i = 0; i < n; ++i) {
    nodes[i].pos = points[i];
    // In this frame the cut lies on y = 0 from x = 0 to length, so crossing tests reduce to
    // comparing signs and ranges.
    nodes[i].invPos = frame.ToLocal(V2::Of(points[i])).ToHost();
    nodes[i].next = &nodes[(i + 1) % n];
    nodes[i].prev = &nodes[(i + n - 1) % n];
  }
  const float length = frame.ToLocal(V2::Of(end)).x;

  auto unlink = [](PolygonCutPoint* p) {
    p->prev->next = p->next;
    p->next->prev = p->prev;
  };

  std::vector<PolygonCutPoint*> cuts;  // ascending local x
  PolygonCutPoint* first = &nodes[0];
  PolygonCutPoint* q = first;
  do {
    PolygonCutPoint* r = q->next;
    const Vec2 a = q->invPos, b = r->invPos;
    // A point exactly on the line counts as not above it, so a vertex on the cut is not recorded
    // for both of its edges when the ring passes through.
    if ((a.y > 0) != (b.y > 0) && !(a.x < 0 && b.x < 0) && !(a.x > length && b.x > length)) {
      // The sides differ, so at least one y is non-zero and the divisor is positive. From a =
      // (2,3) to b = (6,-1) the crossing is at 2 + 3/4 * 4 = 5.
      float x = a.x + std::abs(a.y) / (std::abs(a.y) + std::abs(b.y)) * (b.x - a.x);
      if (x > 0 && x < length) {
        nodes.push_back(PolygonCutPoint{});
        PolygonCutPoint* cut = &nodes.back();
        cut->invPos = Vec2{x, 0};
        cut->pos = frame.ToWorld({x, 0}).ToHost();
        cut->prev = q;
        cut->next = r;
        q->next = cut;
        r->prev = cut;
        // Crossings are found in ring order but must be paired in order along the cut, hence the
        // sorted insertion.
        auto at = std::find_if(cuts.begin(), cuts.end(),
                               [x](const PolygonCutPoint* c) { return c->invPos.x > x; });
        cuts.insert(at, cut);
      }
    }
    q = r;
  } while (q != first);

  if (cuts.empty()) return false;
  // With the start inside, the first crossing leaves the polygon and has no entry to pair with, so
  // it is taken back out of the ring.
  if (startInside) {
    unlink(cuts.front());
    cuts.erase(cuts.begin());
  }
  // An odd remainder means the last entry has no exit before the end of the cut. A single crossing
  // from outside is thus removed too, no pair is left, and the result is false.
  if (cuts.size() % 2 == 1) {
    unlink(cuts.back());
    cuts.pop_back();
  }

  std::vector<PolygonCutPoint*> starts;
  for (size_t i = 0; i + 1 < cuts.size(); i += 2) {
    PolygonCutPoint* a = cuts[i];
    PolygonCutPoint* b = cuts[i + 1];
    // Each pair is an entry and the following exit, and the stretch between them becomes an edge
    // of both pieces. The copies a2 and b2 close the piece running from the old a->next to the old
    // b->prev; a linked straight to b closes the other.
    nodes.push_back(*a);
    PolygonCutPoint* a2 = &nodes.back();
    nodes.push_back(*b);
    PolygonCutPoint* b2 = &nodes.back();
    a2->next = a->next;
    a->next->prev = a2;
    b2->next = a2;
    a2->prev = b2;
    b2->prev = b->prev;
    b->prev->next = b2;
    a->next = b;
    b->prev = a;
    // A later pair may split a ring already listed, and one half is then still reachable from its
    // recorded start. Adding only unreachable nodes keeps a piece from being output twice.
    if (!HasPolygonCutPointInList(a2, starts)) starts.push_back(a2);
    if (!HasPolygonCutPointInList(a, starts)) starts.push_back(a);
  }

  for (PolygonCutPoint* ringStart : starts) {
    PolygonPointSet set;
    PolygonCutPoint* p = ringStart;
    do {
      set.Points.push_back(p->pos);
      // Cut points have a local y of exactly 0 and say nothing about the side, so the first point
      // off the line decides.
      if (set.Side == 0 && p->invPos.y != 0) set.Side = p->invPos.y > 0 ? 1 : -1;
      p = p->next;
    } while (p != ringStart);
    polygons.push_back(std::move(set));
  }
  return !polygons.empty();
}

bool NuboUtilsGeometry::CutPolygon2D(Vec2 start, Vec2 end, float cutLineWidth, float minArea,
                                     std::span<const Vec2> points,
                                     std::vector<PolygonPointSet>& polygons) {
  polygons.clear();
  V2 s = V2::Of(start), e = V2::Of(end);
  // Half the width, turned to the left of the cut. A cut from (0,0) to (10,0) with width 2 becomes
  // two parallel cuts at y = 1 and y = -1.
  V2 o = ((e - s).Normalized() * (cutLineWidth * 0.5f)).Left();
  std::vector<PolygonPointSet> left, right;
  // Both parallel cuts must succeed; if either fails, polygons stays empty.
  if (!CutPolygon2D((s + o).ToHost(), (e + o).ToHost(), points, left)) return false;
  if (!CutPolygon2D((s - o).ToHost(), (e - o).ToHost(), points, right)) return false;
  // Each cut also produces pieces on its inner side, which contain the band and what lies beyond
  // it. Filtering by side discards those, leaving what is outside the band. The area is computed
  // before the piece is moved from.
  auto keep = [&](std::vector<PolygonPointSet>& pieces, int side) {
    for (PolygonPointSet& piece : pieces)
      if (piece.Side == side && minArea < CalcPolygonArea2D(piece.Points))
        polygons.push_back(std::move(piece));
  };
  keep(left, 1);
  keep(right, -1);
  // True means both cuts went through; the list can still be empty when no piece exceeds minArea.
  return true;
}

// Nodes are compared by address, since the two copies of a cut point share a position but belong
// to different pieces. A listed chain must return to its start or end in null, or the walk does
// not finish.
bool NuboUtilsGeometry::HasPolygonCutPointInList(const PolygonCutPoint* point,
                                                 const std::vector<PolygonCutPoint*>& list) {
  for (const PolygonCutPoint* ringStart : list) {
    const PolygonCutPoint* p = ringStart;
    do {
      if (p == point) return true;
      p = p->next;
    } while (p && p != ringStart);
  }
  return false;
}

// --- Meshes ---

void NuboUtilsGeometry::CalcThreePointsIntersection2D(float width, Vec2& up, Vec2& down,
                                                      std::span<const Vec2> threePoints) {
  up = Vec2{0, 0};
  down = Vec2{0, 0};
  if (threePoints.size() != 3) return;
  V2 p0 = V2::Of(threePoints[0]), p1 = V2::Of(threePoints[1]), p2 = V2::Of(threePoints[2]);
  float w = width * 0.5f;
  // Each segment gets its own left offset of half the width; the mitre points are where the
  // shifted lines cross. With width 2 and points (0,0), (10,0), (10,10), the lines y = 1 and x = 9
  // give up = (9,1), and the opposite pair gives down = (11,-1).
  V2 o1 = ((p1 - p0).Normalized() * w).Left();
  V2 o2 = ((p2 - p1).Normalized() * w).Left();
  auto offset = [&](V2 a, V2 b) {
    Vec2 x = CalcLineIntersection2D((p0 + a).ToHost(), (p1 + a).ToHost(), (p1 + b).ToHost(),
                                    (p2 + b).ToHost());
    if (std::isfinite(x.x) && std::isfinite(x.y)) return x;
    // Parallel offset lines (collinear or repeated points): no mitre, offset
    // the middle point to the side of whichever segment has a direction.
    V2 side = a.SqrMagnitude() > 0 ? a : b;
    return (p1 + side).ToHost();
  };
  up = offset(o1, o2);
  down = offset(-o1, -o2);
}

bool NuboUtilsGeometry::CalcPolygonOutlineBorder2D(std::span<const Vec2> linePoints, float width,
                                                   std::vector<Vec2>& borderPoints,
                                                   std::vector<Vec2>& uvs,
                                                   std::vector<int>& triangles, bool calcUv) {
  borderPoints.clear();
  uvs.clear();
  triangles.clear();
  const size_t n = linePoints.size();
  if (n < 3) return false;
  std::vector<Vec2> ups(n), downs(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 three[3] = {linePoints[(i + n - 1) % n], linePoints[i], linePoints[(i + 1) % n]};
    CalcThreePointsIntersection2D(width, ups[i], downs[i], three);
  }
  const int count = static_cast<int>(n);
  if (!calcUv) {
    // Without running coordinates neighbouring edges can share vertices: two per point, up at even
    // and down at odd positions.
    for (size_t i = 0; i < n; ++i) {
      borderPoints.push_back(ups[i]);
      borderPoints.push_back(downs[i]);
      uvs.push_back(Vec2{0.5f, 1});
      uvs.push_back(Vec2{0.5f, 0});
    }
    for (int k = 0; k < 2 * count - 2; k += 2)
      triangles.insert(triangles.end(), {k, k + 1, k + 2, k + 1, k + 2, k + 3});
    // The closing edge joins the last pair to vertices 0 and 1, which the regular pattern would
    // run past.
    triangles.insert(triangles.end(), {0, 1, 2 * count - 2, 1, 2 * count - 1, 2 * count - 2});
    return true;
  }
  // Here every edge owns four vertices, with edge k at 4k to 4k + 3, because the same corner needs
  // a different u on each edge.
  borderPoints.push_back(ups[0]);
  borderPoints.push_back(downs[0]);
  for (size_t i = 1; i < n; ++i)
    borderPoints.insert(borderPoints.end(), {ups[i], downs[i], ups[i], downs[i]});
  borderPoints.push_back(ups[0]);
  borderPoints.push_back(downs[0]);
  for (int o = 0; o < 4 * count; o += 4)
    triangles.insert(triangles.end(), {o, o + 1, o + 2, o + 1, o + 2, o + 3});
  uvs.resize(borderPoints.size());
  float travelled = 0;  // polyline length from point 0 to the edge's start
  for (size_t k = 0; k < n; ++k) {
    V2 from = V2::Of(linePoints[k]);
    V2 to = V2::Of(linePoints[(k + 1) % n]);
    Frame2 frame = SegmentFrame(from, to);
    for (size_t v = 4 * k; v < 4 * k + 4; ++v) {
      // In a square of side 10 with width 2, the corner point (9,1) has u = 9 at the end of the
      // first edge and u = 10 + 1 = 11 at the start of the second. u is in polygon units and is
      // not scaled to 0..1.
      float u = frame.ToLocal(V2::Of(borderPoints[v])).x + travelled;
      uvs[v] = Vec2{u, v % 2 == 0 ? 1.0f : 0.0f};
    }
    travelled += (to - from).Magnitude();
  }
  return true;
}

void NuboUtilsGeometry::CalcPolygonOutline(std::span<const Vec3> polygonPoints, float radius,
                                           std::vector<Vec3>& borderPoints, std::vector<Vec2>& uvs,
                                           std::vector<int>& triangles) {
  const size_t n = polygonPoints.size();
  borderPoints.assign(24 * n, Vec3{});
  uvs.assign(24 * n, Vec2{});
  triangles.assign(36 * n, 0);
  const float r = radius;
  const V2 corners[4] = {{-r, -r}, {r, -r}, {r, r}, {-r, r}};
  const Vec2 cornerUvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (size_t p = 0; p < n; ++p) {
    // Squares fill vertices from 0 and indices from 0; the bands continue from vertex 4n and index
    // 6n, so both loops depend on this layout.
    const int i = static_cast<int>(4 * p);
    const size_t j = 6 * p;
    V2 center = V3::Of(polygonPoints[p]).Xy();
    for (int k = 0; k < 4; ++k) {
      borderPoints[i + k] = (center + corners[k]).ToHost3(0);
      uvs[i + k] = cornerUvs[k];
    }
    const int quad[6] = {i, i + 2, i + 1, i, i + 3, i + 2};
    std::copy(std::begin(quad), std::end(quad), triangles.begin() + j);
  }
  for (size_t b = 0; b < n; ++b) {
    const int i = static_cast<int>(4 * n + 4 * b);
    const size_t j = 6 * n + 6 * b;
    V3 from = V3::Of(polygonPoints[b]);
    V3 to = V3::Of(polygonPoints[(b + 1) % n]);
    V3 dir = (to - from).Normalized() * r;
    // The perpendicular is taken in the xy plane only, so the bands keep the z of their points
    // while the squares lie at z = 0.
    V3 e{-dir.y, dir.x, 0};
    borderPoints[i] = (from + e).ToHost();
    borderPoints[i + 1] = (to + e).ToHost();
    borderPoints[i + 2] = (from - e).ToHost();
    borderPoints[i + 3] = (to - e).ToHost();
    uvs[i] = uvs[i + 1] = Vec2{0.5f, 1};
    uvs[i + 2] = uvs[i + 3] = Vec2{0.5f, 0};
    // The uneven order of the second triple gives both triangles the same winding, which also
    // matches that of the squares.
    const int quad[6] = {i, i + 1, i + 2, i + 1, i + 3, i + 2};
    std::copy(std::begin(quad), std::end(quad), triangles.begin() + j);
  }
}

void NuboUtilsGeometry::CalcPolygonHighlightArea(std::span<const Vec3> points, Vec2 lightDirection,
                                                 float width, std::vector<Vec3>& vertices,
                                                 std::vector<int>& triangles,
                                                 std::vector<Vec2>& uv) {
  vertices.clear();
  triangles.clear();
  uv.clear();
  const size_t n = points.size();
  if (n == 0) return;
  // A zero light direction gives angle 0 and behaves like a light along +x.
  float angle = CalcIncludedAngle2D({1, 0}, lightDirection);
  Frame2 light = Frame2::FromDegrees({0, 0}, angle);
  std::vector<Vec2> q(n);
  for (size_t i = 0; i < n; ++i) q[i] = light.ToLocal(V3::Of(points[i]).Xy()).ToHost();
  const V2 back{width, 0};
  for (size_t j = 0; j < n; ++j) {
    V2 a = V2::Of(q[j]), b = V2::Of(q[(j + 1) % n]);
    // Steps from the edge midpoint slightly against the light. Landing inside the polygon means
    // the edge is on the far side and gets no quad: in a unit square lit along +x, the edge at x =
    // 0 is kept and the one at x = 1 is skipped.
    V2 probe = (a + b) * 0.5f - V2{0.001f, 0};
    if (IsPointInPoly2D(probe.ToHost(), q)) continue;
    for (V2 p : {b, a, a - back, b - back}) vertices.push_back(light.ToWorld(p).ToHost3(0));
  }
  // The first two vertices of each quad lie on the edge and get 0; the two shifted by width get 1.
  for (size_t k = 0; k < vertices.size(); ++k) uv.push_back(Vec2{0.5f, k % 4 < 2 ? 0.0f : 1.0f});
  for (int o = 0; o < static_cast<int>(vertices.size()); o += 4)
    triangles.insert(triangles.end(), {o, o + 1, o + 2, o, o + 2, o + 3});
}

// --- Colour ---

void NuboUtilsGeometry::RGB2HSV(Color rgb, float& h, float& s, float& v) {
  const float r = rgb.r, g = rgb.g, b = rgb.b;
  v = std::max({r, g, b});
  // Black is handled first because the saturation below divides by v.
  if (v == 0) {
    s = 0;
    h = -1;
    return;
  }
  const float delta = v - std::min({r, g, b});
  s = delta / v;
  float hue = 0;
  // Nearly equal channels count as grey with hue 0, as a tiny delta would make the hue unstable.
  if (std::abs(delta) > 0.001f) {
    // Exact comparison works because v is a copy of one of the channels. For (1, 0, 0.5) the hue
    // is -0.5 sectors, so -30 degrees, which the final step turns into 330.
    if (r == v)
      hue = (g - b) / delta;
    else if (g == v)
      hue = (b - r) / delta + 2;
    else
      hue = (r - g) / delta + 4;
  }
  h = 60 * hue;
  if (h < 0) h += 360;
}

NuboUtilsGeometry::Color NuboUtilsGeometry::HSV2RGB(float h, float s, float v, float alpha) {
  s = std::clamp(s, 0.0f, 1.0f);
  v = std::clamp(v, 0.0f, 1.0f);
  // Grey needs no hue, so the -1 that RGB2HSV reports for black is harmless here.
  if (s == 0) return Color{v, v, v, alpha};
  // Negative hues are mirrored, not wrapped: -30 gives the same colour as 30.
  h = std::abs(h);
  float whole = std::floor(h);
  // Only the whole part is reduced, and the fraction is added back: 725.5 becomes 5.5.
  h = std::fmod(whole, 360.0f) + (h - whole);
  h /= 60;
  int k = static_cast<int>(std::floor(h));
  // k picks one of six 60-degree sectors and f is the position within it. Hue 90 with full s and v
  // gives k = 1, f = 0.5, q = 0.5 and p = 0, so the colour is (0.5, 1, 0).
  float f = h - k;
  float p = v * (1 - s);
  float q = v * (1 - s * f);
  float t = v * (1 - s * (1 - f));
  switch (k) {
    case 0:
      return Color{v, t, p, alpha};
    case 1:
      return Color{q, v, p, alpha};
    case 2:
      return Color{p, v, t, alpha};
    case 3:
      return Color{p, q, v, alpha};
    case 4:
      return Color{t, p, v, alpha};
    default:
      return Color{v, p, q, alpha};
  }
}

// --- Conversions ---

std::vector<NuboUtilsGeometry::Vec2> NuboUtilsGeometry::V3sToV2s(std::span<const Vec3> points) {
  std::vector<Vec2> result;
  result.reserve(points.size());
  for (const Vec3& p : points) result.push_back(Vec2{p.x, p.y});
  return result;
}

// Sets z to 0, so a round trip through V3sToV2s loses the original depth.
std::vector<NuboUtilsGeometry::Vec3> NuboUtilsGeometry::V2sToV3s(std::span<const Vec2> points) {
  std::vector<Vec3> result;
  result.reserve(points.size());
  for (const Vec2& p : points) result.push_back(Vec3{p.x, p.y, 0});
  return result;
}
