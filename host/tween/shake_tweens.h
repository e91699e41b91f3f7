#pragma once
// Shakes: the value jumps between random offsets around where it was when
// the shake started and comes back there at the end. vibrato is the number
// of offsets per second; randomness (0 to 180 degrees) how far each new
// direction strays from the opposite of the last one; fadeOut shrinks the
// offsets towards the end; snapping rounds positions to whole units. A float
// strength shakes x and y only. The default ease is Linear.
#include "host/math.h"
#include "host/transform.h"
#include "host/tween/tween.h"

namespace host::tween {

Tween ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);
Tween ShakeRotation(Transform& t, float duration, Vec3 strengthDegrees, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);

}  // namespace host::tween
