#pragma once
// The one place where the game's layers are connected: every seam through
// which a lower layer reaches code above it is installed here, once, before
// the engine starts. Each seam is a small interface named after what it
// does; its implementation is the class installed below.
#include <memory>

class NativeBridgeBinder;

// nativeBridge binds the phone's bridge class (JniBridge::Binder from
// JNI_OnLoad); null on the desktop, whose facade talks to DesktopBridge.
void WireGame(std::shared_ptr<NativeBridgeBinder> nativeBridge = nullptr);
