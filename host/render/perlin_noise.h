#pragma once
// Two-dimensional gradient noise (the improved form: quintic fade, eight
// gradient directions, a fixed permutation), scaled to [0, 1]. Deterministic:
// the same point always gives the same value; it is 0.5 at every point of the
// integer lattice and changes smoothly in between.
namespace host {

float PerlinNoise(float x, float y);

}  // namespace host
