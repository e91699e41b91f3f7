#include "host/render/renderer.h"

namespace host {

void Renderer::Load(const Json& p) {
  sortingOrder = p.value("sortingOrder", sortingOrder);
  sortingLayerName = p.value("sortingLayerName", sortingLayerName);
}

}  // namespace host
