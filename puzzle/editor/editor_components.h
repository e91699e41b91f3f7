#pragma once
// Registers the level editor's components by name for its scene.
void RegisterEditorComponents();
