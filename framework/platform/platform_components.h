#pragma once
// Registers the platform's component types by name (for scene files and
// templates). Safe to call more than once; the application calls it at
// start-up, before the first scene loads.
void RegisterPlatformComponents();
