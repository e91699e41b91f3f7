#pragma once
// The result and lives popups as a module (host/module.h): their openers (results_components.h); no
// seam.
#include "host/module.h"

host::Module ResultsModule();
