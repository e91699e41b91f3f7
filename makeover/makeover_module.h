#pragma once
// The dress-up and decoration as a module (host/module.h): their component types; no seam.
#include "host/module.h"

host::Module MakeoverModule();
