#pragma once

namespace host::anim {

// Registers the component types "Animator" and "ParticleEffect" for
// templates, and the resource loaders of animator controllers
// (<path>.controller) and animation clips (<path>.anim). Safe to call more
// than once; an Animator calls it itself when it wakes.
void RegisterAnimComponents();

}  // namespace host::anim
