#pragma once
// Registers the openers "UIDecorateUnlock" and "UIDressUpUnlock"
// (PopupOpeners): with an item key as the argument the popup opens for that
// item; without one the popup of the running home scene shows again with
// the item it had (the free-crystal popup's way back).
void RegisterUnlockOpeners();
