/*
 * Adds the three component types to the registry once per process; a static flag turns later calls
 * into no-ops.
 */
#include "host/render/register.h"

#include "host/render/camera.h"
#include "host/render/renderer.h"
#include "host/render/skinned_mesh_renderer.h"
#include "host/resources.h"

namespace host {

void RegisterRenderComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  ComponentRegistry::Register<Camera, Renderer, SkinnedMeshRenderer>();
}

}  // namespace host
