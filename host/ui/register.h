#pragma once
// Registers every interface component type by name for templates and scene
// files, and the loaders of atlases, textures and materials. Call it once at
// start-up (more calls do nothing).
namespace host::ui {

void RegisterUiComponents();

}  // namespace host::ui
