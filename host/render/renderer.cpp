/*
 * Loads the sorting properties; a missing key keeps the field's current value.
 */
#include "host/render/renderer.h"

#include <nlohmann/json.hpp>

namespace host {

void Renderer::Load(const Json& p) {
  sortingOrder = p.value("sortingOrder", sortingOrder);
  sortingLayerName = p.value("sortingLayerName", sortingLayerName);
}

}  // namespace host
