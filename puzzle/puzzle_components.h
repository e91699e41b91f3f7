#pragma once
// Registers the puzzle's component types by name for scene files and
// templates, with those of the game core. Safe to call more than once.
void RegisterPuzzleComponents();
