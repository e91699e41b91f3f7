#pragma once

// Registers the component types of the utilities ("SpringSkeleton",
// "CanvasScalerAdjust") for templates and scene files, with the host's
// render components they rest on. Safe to call more than once.
void RegisterUtilsComponents();
