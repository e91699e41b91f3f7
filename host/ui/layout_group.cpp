/*
 * Computes the sizes layout groups ask for and positions their children, one axis at a time (0 is
 * x, 1 is y). Measure reports minimum, preferred and flexible size; Arrange divides the size the
 * group actually got and hands each child's offset and length to Place. Offsets run from the left
 * edge, or downwards from the top. The groups store no results, so Measure and Arrange each derive
 * child sizes or grid shape afresh and must use the same rules. A flexible grid derives one axis
 * from the other's ownSize, which must be settled by then.
 */
#include "host/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "host/game_object.h"
#include "host/transform.h"
#include "host/ui/props.h"

namespace host::ui {
namespace {

float Along(Vec2 v, int axis) {
  return axis == 0 ? v.x : v.y;
}
void SetAxis(Vec2& v, int axis, float value) {
  (axis == 0 ? v.x : v.y) = value;
}

}  // namespace

void LayoutGroup::Place(Transform& t, int axis, float pos, float size) {
  Vec2 amin = t.anchorMin(), amax = t.anchorMax(), sd = t.sizeDelta(), ap = t.anchoredPosition();
  float anchor = axis == 0 ? 0.0f : 1.0f;
  SetAxis(amin, axis, anchor);
  SetAxis(amax, axis, anchor);
  SetAxis(sd, axis, size);
  float pivot = Along(t.pivot(), axis);
  SetAxis(ap, axis, axis == 0 ? pos + size * pivot : -(pos + size * (1 - pivot)));
  t.SetAnchorMin(amin);
  t.SetAnchorMax(amax);
  t.SetSizeDelta(sd);
  t.SetAnchoredPosition(ap);
}

void LayoutGroup::PlaceKeepingSize(Transform& t, int axis, float pos) {
  // The size is read before Place moves the anchors, so a stretched child keeps the length it has
  // now.
  Place(t, axis, pos, Along(t.rect().size(), axis));
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const LayoutChild& c, int axis) const {
  LayoutSizes s = c.size[axis];
  // A child whose size the group doesn't control counts with its current length, both as minimum
  // and as preferred, and its own flexible value is ignored.
  if (!Controls(axis)) {
    float now = Along(c.transform->rect().size(), axis);
    s = {now, now, 0};
  }
  s.preferred = std::max(s.preferred, s.min);
  // Applies to uncontrolled children too: their slot grows although they don't.
  if (Expands(axis)) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::Measure(int axis,
                                                     const std::vector<LayoutChild>& children,
                                                     Vec2) const {
  float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  LayoutSizes out{pad, pad, 0};
  // Along the main axis sizes add up, with gaps between them; across it the largest child decides.
  // Children preferring 40 and 60 with spacing 10 ask for 110 along and, with the same numbers, 60
  // across.
  if (axis == mainAxis_) {
    for (auto& c : children) {
      auto s = ChildSizes(c, axis);
      out.min += s.min;
      out.preferred += s.preferred;
      out.flexible += s.flexible;
    }
    // size() is unsigned, so subtracting 1 from zero would give an enormous gap.
    if (!children.empty()) {
      float gaps = spacing * static_cast<float>(children.size() - 1);
      out.min += gaps;
      out.preferred += gaps;
    }
  } else {
    float mn = 0, pref = 0, flex = 0;
    for (auto& c : children) {
      auto s = ChildSizes(c, axis);
      mn = std::max(mn, s.min);
      pref = std::max(pref, s.preferred);
      flex = std::max(flex, s.flexible);
    }
    out = {pad + mn, pad + pref, flex};
  }
  return out;
}

void HorizontalOrVerticalLayoutGroup::Arrange(int axis, const std::vector<LayoutChild>& children,
                                              Vec2 ownSize) const {
  float padStart = axis == 0 ? padding.left : padding.top;
  float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  float inner = Along(ownSize, axis) - pad;
  float align = axis == 0 ? AnchorX(childAlignment) : AnchorY(childAlignment);
  if (axis != mainAxis_) {
    for (auto& c : children) {
      auto s = ChildSizes(c, axis);
      // A flexible child fills the inner length; others stop at their preferred size. Neither goes
      // below its minimum, even if it then overflows: with 100 available, a preferred 60 stays 60.
      float size = Controls(axis)
                       ? (s.flexible > 0 ? std::max(s.min, inner)
                                         : std::clamp(inner, s.min, std::max(s.min, s.preferred)))
                       : Along(c.transform->rect().size(), axis);
      // align is the share of the spare length placed before the child. If the child is too big
      // the spare is negative, and the overflow is split the same way.
      float pos = padStart + (inner - size) * align;
      if (Controls(axis))
        Place(*c.transform, axis, pos, size);
      else
        PlaceKeepingSize(*c.transform, axis, pos);
    }
    return;
  }
  // Two walks over the children rather than buffers: a layout pass allocates nothing.
  float minTotal = 0, prefTotal = 0, flexTotal = 0;
  for (auto& c : children) {
    auto s = ChildSizes(c, axis);
    minTotal += s.min;
    prefTotal += s.preferred;
    flexTotal += s.flexible;
  }
  float space = inner - spacing * static_cast<float>(children.empty() ? 0 : children.size() - 1);
  const bool shrink = prefTotal >= space;
  // How far each child gets from its minimum to its preferred size. Minimums 20 and 20, preferred
  // 60 and 40, space 70: (70 - 40) / (100 - 40) = 0.5, giving slots of 40 and 30. Below the total
  // minimum it stays at 0 and the children overflow. The prefTotal > minTotal test also prevents a
  // division by zero.
  const float squeeze = shrink && prefTotal > minTotal
                            ? std::clamp((space - minTotal) / (prefTotal - minTotal), 0.0f, 1.0f)
                            : 1.0f;
  const float extra = space - prefTotal;
  auto slotOf = [&](const LayoutChild& c) {
    auto s = ChildSizes(c, axis);
    if (shrink) return s.min + (s.preferred - s.min) * squeeze;
    // Extra space is shared in proportion to flexible: 30 over weights 1 and 2 adds 10 and 20.
    return s.preferred + (flexTotal > 0 ? extra * s.flexible / flexTotal : 0);
  };
  // Only when no child takes the extra space is there any left for aligning the whole row.
  float leftover = !shrink && flexTotal <= 0 ? extra : 0;
  float pos = padStart + leftover * align;
  for (std::size_t k = 0; k < children.size(); ++k) {
    // Only the order of the children is reversed; positions still advance from the start edge.
    std::size_t i = reverseArrangement ? children.size() - 1 - k : k;
    auto& t = *children[i].transform;
    float slot = slotOf(children[i]);
    if (Controls(axis)) {
      Place(t, axis, pos, slot);
    } else {
      float own = Along(t.rect().size(), axis);
      // The child keeps its length and is aligned inside its slot, which may be longer or shorter.
      PlaceKeepingSize(t, axis, pos + (slot - own) * align);
    }
    pos += slot + spacing;
  }
}

// Returns columns and rows for n cells. A fixed count, raised to at least 1, sets one of them and
// the other is rounded up: 7 cells in 3 columns need 3 rows.
std::pair<int, int> GridLayoutGroup::GridShape(int n, Vec2 ownSize) const {
  if (n <= 0) return {0, 0};
  auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
  auto fit = [](float avail, float cell, float gap) {
    float step = cell + gap;
    // k cells have only k - 1 gaps, so one gap is added before dividing: 100 available, cell 30
    // and gap 5 give 105 / 35 = 3. The small addend keeps rounding from losing a cell that fits
    // exactly, and a step of zero or less counts as one cell.
    int k = step > 0 ? static_cast<int>(std::floor((avail + gap + 0.001f) / step)) : 1;
    return std::max(1, k);
  };
  int count = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::FixedColumnCount:
      return {count, ceilDiv(n, count)};
    case Constraint::FixedRowCount:
      return {ceilDiv(n, count), count};
    case Constraint::Flexible:
      break;
  }
  if (startAxis == Axis::Horizontal) {
    int cols = fit(ownSize.x - padding.horizontal(), cellSize.x, spacing.x);
    return {cols, ceilDiv(n, cols)};
  }
  int rows = fit(ownSize.y - padding.vertical(), cellSize.y, spacing.y);
  return {ceilDiv(n, rows), rows};
}

LayoutSizes GridLayoutGroup::Measure(int axis, const std::vector<LayoutChild>& children,
                                     Vec2 ownSize) const {
  int n = static_cast<int>(children.size());
  float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  float cell = Along(cellSize, axis), gap = Along(spacing, axis);
  auto span = [&](int k) { return k <= 0 ? pad : pad + cell * k + gap * (k - 1); };
  if (constraint == Constraint::Flexible && n > 0 &&
      (axis == 0) == (startAxis == Axis::Horizontal)) {
    // Along the axis that fills first the grid can be anything from one cell
    // wide; it prefers to be square.
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    // Ten cells of 20 with gap 5 and no padding: the side is 4, so the minimum is 20 and the
    // preferred size 4 * 20 + 3 * 5 = 95.
    return {span(1), span(side), 0};
  }
  auto [cols, rows] = GridShape(n, ownSize);
  float s = span(axis == 0 ? cols : rows);
  return {s, s, 0};
}

void GridLayoutGroup::Arrange(int axis, const std::vector<LayoutChild>& children,
                              Vec2 ownSize) const {
  int n = static_cast<int>(children.size());
  // GridShape returns zeros for an empty grid, and the divisions below would then fail.
  if (n == 0) return;
  auto [cols, rows] = GridShape(n, ownSize);
  // Along the fill axis an incomplete only line counts just its own cells, so 3 children in 5
  // columns are aligned as a block of 3. Across it, the next two lines take the full number of
  // lines.
  int used = axis == 0 ? std::min(cols, n) : std::min(rows, n);
  if (startAxis == Axis::Horizontal && axis == 1) used = rows;
  if (startAxis == Axis::Vertical && axis == 0) used = cols;
  float cell = Along(cellSize, axis), gap = Along(spacing, axis);
  float block = cell * used + gap * (used - 1);
  float padStart = axis == 0 ? padding.left : padding.top;
  float inner = Along(ownSize, axis) - (axis == 0 ? padding.horizontal() : padding.vertical());
  float align = axis == 0 ? AnchorX(childAlignment) : AnchorY(childAlignment);
  float start = padStart + (inner - block) * align;
  bool flip = axis == 0 ? (startCorner == Corner::UpperRight || startCorner == Corner::LowerRight)
                        : (startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight);
  for (int i = 0; i < n; ++i) {
    // Filling rows of 3, child 4 lands in column 1, row 1; filling columns, the roles of quotient
    // and remainder swap.
    int cx = startAxis == Axis::Horizontal ? i % cols : i / rows;
    int cy = startAxis == Axis::Horizontal ? i / cols : i % rows;
    int c = axis == 0 ? cx : cy;
    // Mirrors within the cells in use, so the block stays where the alignment put it: of 3
    // columns, 0 becomes 2.
    if (flip) c = used - 1 - c;
    // The length is the cell's, whatever sizes the child itself asks for.
    Place(*children[i].transform, axis, start + c * (cell + gap), cell);
  }
}

}  // namespace host::ui
