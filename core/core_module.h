#pragma once
// The game core as a module (host/module.h): its component types with those
// of the layers below it, and the seams it provides: the save data's hooks
// (GameSaveHooks), the message box's texts and button (CoreMessageBoxServices)
// and the sound keys, resolved through the sound table.
#include "host/module.h"

host::Module CoreModule();
