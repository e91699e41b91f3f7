#pragma once
// The cross-promotion client as a module (host/module.h): its component
// types, and the seam it provides: the client each platform facade attaches
// (MoreGameManagerFactory).
#include "host/module.h"

host::Module CrossPromotionModule();
