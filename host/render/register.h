#pragma once

namespace host {

// Registers the component types "Camera", "Renderer" and
// "SkinnedMeshRenderer" for templates and scene files. Safe to call more
// than once.
void RegisterRenderComponents();

}  // namespace host
