#pragma once
// The base of everything a camera draws: a sorting layer by name and an order
// within it (higher draws later, on top). Its object's layer decides which
// cameras see it. On its own it stands for a plain mesh or sprite renderer.
//
// Template properties ({"type": "Renderer", ...}): "sortingOrder" 0,
// "sortingLayerName" "Default".
#include <string>

#include "host/component.h"

namespace host {

class Renderer : public Component {
 public:
  HOST_COMPONENT(Renderer)
  HOST_PROPERTIES(Renderer, Field("sortingOrder", &Renderer::sortingOrder),
                  Field("sortingLayerName", &Renderer::sortingLayerName))

  int sortingOrder = 0;
  std::string sortingLayerName = "Default";
};

}  // namespace host
