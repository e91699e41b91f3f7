#pragma once
// Rectangular clipping: what lies below a mask is drawn and hit only inside
// the mask's rectangle (masks nest by intersection). RectMask2D clips; Mask
// clips too and may hide its own graphic.
#include "host/ui/ui_behaviour.h"

namespace host::ui {

class RectMask2D : public UiBehaviour {
 public:
  HOST_COMPONENT(RectMask2D)
  HOST_PROPERTIES(RectMask2D)
  UiRole uiRole() const override { return UiRole::Mask; }
};

class Mask : public UiBehaviour {
 public:
  HOST_COMPONENT(Mask)
  UiRole uiRole() const override { return UiRole::Mask; }
  HOST_PROPERTIES(Mask, Field("showMaskGraphic", &Mask::showMaskGraphic))
  bool showMaskGraphic = true;
  std::uint64_t SettingsKey() const override {
    return SettingsDigest().Add(showMaskGraphic).value();
  }
};

}  // namespace host::ui
