#pragma once
// The shop as a module (host/module.h): its component types and popup openers (shop_components.h);
// no seam.
#include "host/module.h"

host::Module ShopModule();
