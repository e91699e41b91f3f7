#pragma once
// Puts a piece of interface (its own canvas with an overriding sorting
// order) or an effect (the sorting order of its renderers) at a fixed
// drawing order.
#include "host/component.h"
#include "host/transform.h"

namespace Gui {

class UIDepth : public host::Component {
 public:
  HOST_COMPONENT(UIDepth)
  HOST_PROPERTIES(UIDepth, host::Field("order", &UIDepth::order),
                  host::Field("isUI", &UIDepth::isUI))
  void OnFirstFrame() override { Refresh(); }

  void Refresh();
  static void SetUIOrder(host::Transform* ui, int order);
  // Every active renderer on t and below it.
  static void SetRenderOrder(host::Transform* t, int order);
  static void SetEffectOrder(host::Transform* effect, int order) { SetRenderOrder(effect, order); }

  int order = 0;
  bool isUI = true;
};

}  // namespace Gui
