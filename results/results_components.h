#pragma once
// Registers the result and lives popups' openers with PopupOpeners:
// "UIWin", "UIRevive", "UILoseLife", "UILose" (no argument) and "UILife"
// (argument: Intype, 0 by default), each opened in the running scene.
void RegisterResultsComponents();
