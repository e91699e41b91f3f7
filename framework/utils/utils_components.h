#pragma once

// Registers the component types of the utilities ("SpringSkeleton",
// "CanvasScalerAdjust", "StateMachineBehaviour4DotX", "ParticleSystemTarget")
// for templates and scene files, with the host's render, animation and
// particle components they rest on. Safe to call more than once.
void RegisterUtilsComponents();
