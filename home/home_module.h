#pragma once
// The home scene as a module (host/module.h): its component types; no seam.
#include "host/module.h"

host::Module HomeModule();
