#pragma once
// The game's composition root: the modules of its libraries (host/module.h),
// listed once, and the one call that installs them into an engine. Each seam
// through which a lower layer reaches code above it is wired by the module
// of the library that implements it (core_module.h, crosspromo_module.h);
// the program's own by the app's module.
#include <memory>
#include <span>

#include "host/module.h"

class NativeBridgeBinder;

// The game's modules, in the order they install.
std::span<const host::Module> GameModules();

// Installs the whole game into engine: every module's components and seams.
// nativeBridge binds the phone's bridge class (JniBridge::Binder from
// JNI_OnLoad); null on the desktop, whose facade talks to DesktopBridge.
void InstallGame(host::Engine& engine, std::shared_ptr<NativeBridgeBinder> nativeBridge = nullptr);
