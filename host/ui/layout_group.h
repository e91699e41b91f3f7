#pragma once
// Layout groups place (and may size) the active children of their object;
// a content size fitter sizes its object to its preferred size; a layout
// element overrides what a child asks for or leaves it out. The layout pass
// runs before drawing in frames where something changed, one axis at a time:
// sizes are gathered bottom-up, then set top-down. Placed children
// get anchors at the parent's top left.
#include <cstdint>
#include <utility>
#include <vector>

#include "host/math.h"
#include "host/ui/ui_behaviour.h"

namespace host::ui {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

// What an element asks of its parent's layout along one axis.
struct LayoutSizes {
  float min = 0;
  float preferred = 0;
  float flexible = 0;
};

// One child as the layout pass hands it to a group.
struct LayoutChild {
  Transform* transform;
  LayoutSizes size[2];  // x, y
};

// [left, right, top, bottom] in a template.
bool ReadProperty(const Json& props, const char* key, RectOffset& out);

class LayoutGroup : public UiBehaviour {
 public:
  UiRole uiRole() const override { return UiRole::LayoutGroup; }
  // "padding": [left, right, top, bottom]
  HOST_PROPERTIES(LayoutGroup, Field("padding", &LayoutGroup::padding),
                  Field("childAlignment", &LayoutGroup::childAlignment))

  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  std::uint64_t SettingsKey() const override {
    return SettingsDigest()
        .Add(padding.left, padding.right, padding.top, padding.bottom, childAlignment)
        .value();
  }

  // The group's own sizes along an axis (0 x, 1 y) from its children's.
  virtual LayoutSizes Measure(int axis, const std::vector<LayoutChild>& children,
                              Vec2 ownSize) const = 0;
  // Sizes and places the children along an axis inside ownSize.
  virtual void Arrange(int axis, const std::vector<LayoutChild>& children, Vec2 ownSize) const = 0;

 protected:
  // Sets a child's size and position along an axis, measured from the top left.
  static void Place(Transform& t, int axis, float pos, float size);
  static void PlaceKeepingSize(Transform& t, int axis, float pos);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  HOST_PROPERTIES(HorizontalOrVerticalLayoutGroup, LayoutGroup::Properties(),
                  Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing),
                  Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth),
                  Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight),
                  Field("childForceExpandWidth",
                        &HorizontalOrVerticalLayoutGroup::childForceExpandWidth),
                  Field("childForceExpandHeight",
                        &HorizontalOrVerticalLayoutGroup::childForceExpandHeight),
                  Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement))

  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;
  std::uint64_t SettingsKey() const override {
    return SettingsDigest()
        .Add(LayoutGroup::SettingsKey(), spacing, childControlWidth, childControlHeight,
             childForceExpandWidth, childForceExpandHeight, reverseArrangement)
        .value();
  }

  LayoutSizes Measure(int axis, const std::vector<LayoutChild>& children,
                      Vec2 ownSize) const override;
  void Arrange(int axis, const std::vector<LayoutChild>& children, Vec2 ownSize) const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

 private:
  bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
  bool Expands(int axis) const {
    return axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  }
  LayoutSizes ChildSizes(const LayoutChild& c, int axis) const;
  int mainAxis_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HOST_COMPONENT(HorizontalLayoutGroup)
  HOST_PROPERTIES(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup::Properties())
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HOST_COMPONENT(VerticalLayoutGroup)
  HOST_PROPERTIES(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup::Properties())
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  HOST_COMPONENT(GridLayoutGroup)
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  // "cellSize": [w, h], "spacing": [x, y]
  HOST_PROPERTIES(GridLayoutGroup, LayoutGroup::Properties(),
                  Field("cellSize", &GridLayoutGroup::cellSize),
                  Field("spacing", &GridLayoutGroup::spacing),
                  Enum("startCorner", &GridLayoutGroup::startCorner,
                       {{"UpperLeft", Corner::UpperLeft},
                        {"UpperRight", Corner::UpperRight},
                        {"LowerLeft", Corner::LowerLeft},
                        {"LowerRight", Corner::LowerRight}}),
                  Enum("startAxis", &GridLayoutGroup::startAxis,
                       {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}}),
                  Enum("constraint", &GridLayoutGroup::constraint,
                       {{"Flexible", Constraint::Flexible},
                        {"FixedColumnCount", Constraint::FixedColumnCount},
                        {"FixedRowCount", Constraint::FixedRowCount}}),
                  Field("constraintCount", &GridLayoutGroup::constraintCount))

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  std::uint64_t SettingsKey() const override {
    return SettingsDigest()
        .Add(LayoutGroup::SettingsKey(), cellSize, spacing, startCorner, startAxis, constraint,
             constraintCount)
        .value();
  }

  // Columns and rows for n children in a rectangle of that size.
  std::pair<int, int> GridShape(int n, Vec2 ownSize) const;

  LayoutSizes Measure(int axis, const std::vector<LayoutChild>& children,
                      Vec2 ownSize) const override;
  void Arrange(int axis, const std::vector<LayoutChild>& children, Vec2 ownSize) const override;
};

class ContentSizeFitter : public UiBehaviour {
 public:
  HOST_COMPONENT(ContentSizeFitter)
  UiRole uiRole() const override { return UiRole::ContentSizeFitter; }
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  HOST_PROPERTIES(ContentSizeFitter,
                  Enum("horizontalFit", &ContentSizeFitter::horizontalFit,
                       {{"Unconstrained", FitMode::Unconstrained},
                        {"MinSize", FitMode::MinSize},
                        {"PreferredSize", FitMode::PreferredSize}}),
                  Enum("verticalFit", &ContentSizeFitter::verticalFit,
                       {{"Unconstrained", FitMode::Unconstrained},
                        {"MinSize", FitMode::MinSize},
                        {"PreferredSize", FitMode::PreferredSize}}))
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  FitMode fit(int axis) const { return axis == 0 ? horizontalFit : verticalFit; }
  std::uint64_t SettingsKey() const override {
    return SettingsDigest().Add(horizontalFit, verticalFit).value();
  }
};

class LayoutElement : public UiBehaviour {
 public:
  HOST_COMPONENT(LayoutElement)
  UiRole uiRole() const override { return UiRole::LayoutElement; }
  // Sizes: negative when not set.
  HOST_PROPERTIES(LayoutElement, Field("ignoreLayout", &LayoutElement::ignoreLayout),
                  Field("minWidth", &LayoutElement::minWidth),
                  Field("minHeight", &LayoutElement::minHeight),
                  Field("preferredWidth", &LayoutElement::preferredWidth),
                  Field("preferredHeight", &LayoutElement::preferredHeight),
                  Field("flexibleWidth", &LayoutElement::flexibleWidth),
                  Field("flexibleHeight", &LayoutElement::flexibleHeight))
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  std::uint64_t SettingsKey() const override {
    return SettingsDigest()
        .Add(ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth,
             flexibleHeight)
        .value();
  }
};

}  // namespace host::ui
