#pragma once
// The puzzle as a module (host/module.h): its component types and the level editor's; it wires no
// seam.
#include "host/module.h"

host::Module PuzzleModule();
