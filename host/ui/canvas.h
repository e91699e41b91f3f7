#pragma once
// Canvases: the roots of the interface. A root canvas covers the screen: its
// rectangle is the screen size divided by its scale factor (from a
// CanvasScaler on the same object), so that world coordinates below it are
// screen pixels (origin bottom left). Canvases draw in order of their sorting
// order (ties: the one that woke first draws first); a nested canvas draws
// with its parent unless it overrides the sorting. A canvas receives pointer
// events for its graphics only with an enabled GraphicRaycaster.
#include "host/math.h"
#include "host/ui/ui_behaviour.h"

namespace host::ui {

class Canvas : public UiBehaviour {
 public:
  HOST_COMPONENT(Canvas)
  HOST_PROPERTIES(Canvas, Field("sortingOrder", &Canvas::sortingOrder_),
                  Field("overrideSorting", &Canvas::overrideSorting_))
  UiRole uiRole() const override { return UiRole::Canvas; }
  // "sortingOrder", "overrideSorting"
  void OnWake() override;
  void OnShown() override;
  void OnHidden() override;

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { Set(sortingOrder_, order); }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on) { Set(overrideSorting_, on); }

  // No enabled canvas above it.
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // The root canvas's scale from canvas units to screen pixels.
  float scaleFactor() const;
  // Sorting order in effect: its own when root or overriding, else its parent's.
  int renderOrder() const;

  // Runs the layout pass of every canvas now (sizes, layout groups, fitters).
  static void ForceUpdateCanvases();

  // Sets a root canvas's rectangle to cover the screen (the layout pass calls it).
  void FitToScreen();

  int wakeSerial() const { return serial_; }

 private:
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  int serial_ = 0;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public UiBehaviour {
 public:
  HOST_COMPONENT(CanvasScaler)
  HOST_PROPERTIES(CanvasScaler,
                  Enum("uiScaleMode", &CanvasScaler::uiScaleMode,
                       {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                        {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}}),
                  Field("scaleFactor", &CanvasScaler::scaleFactor),
                  Field("referenceResolution", &CanvasScaler::referenceResolution),
                  Enum("screenMatchMode", &CanvasScaler::screenMatchMode,
                       {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                        {"Expand", ScreenMatchMode::Expand},
                        {"Shrink", ScreenMatchMode::Shrink}}),
                  Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight),
                  Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit))
  // "uiScaleMode", "scaleFactor", "referenceResolution": [w, h],
  // "screenMatchMode", "matchWidthOrHeight", "referencePixelsPerUnit"

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vec2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;  // 0: match the width, 1: the height
  float referencePixelsPerUnit = 100;
  std::uint64_t SettingsKey() const override {
    return SettingsDigest()
        .Add(uiScaleMode, scaleFactor, referenceResolution, screenMatchMode, matchWidthOrHeight)
        .value();
  }

  // The scale for a screen of that pixel size. With a design screen (both
  // sides above 0) a screen-size scale is the design screen's, times the
  // factor that fits the design screen into this one: its whole picture
  // stays visible (the short side matched) and the long side shows more.
  float ComputeScale(Vec2 screen, Vec2 design = {}) const;
};

class GraphicRaycaster : public UiBehaviour {
 public:
  HOST_COMPONENT(GraphicRaycaster)
  HOST_PROPERTIES(GraphicRaycaster)
};

}  // namespace host::ui
