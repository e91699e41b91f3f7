#pragma once
// Registers the framework's interface components (TesselEvent, Tips,
// AutoDestory, ImageEffect, ScrollRectDrag, ScrollRectSwapperGrid,
// PopupPanel) for templates. Safe to call more than once.
void RegisterFrameworkUiComponents();
