#pragma once
// Registers the game core's component types by name (for scene files and
// templates), together with those of the layers below it (interface
// toolkit, animator, framework, platform) and the text and button services
// of the framework's message box. Safe to call
// more than once; the executable and the tests call it before the first
// scene loads.
void RegisterCoreComponents();
