#pragma once
// Tweens of a transform. Their target is the transform's object: they end
// with it, and KillTarget(transform) or KillTarget(object) stops them.
#include "host/math.h"
#include "host/transform.h"
#include "host/tween/tween.h"

namespace host::tween {

// Local position, all axes or one.
Tween MoveLocal(Transform& t, Vec3 to, float duration);
Tween MoveLocalX(Transform& t, float to, float duration);
Tween MoveLocalY(Transform& t, float to, float duration);
Tween MoveLocalZ(Transform& t, float to, float duration);
// World position, all axes or one.
Tween Move(Transform& t, Vec3 to, float duration);
Tween MoveX(Transform& t, float to, float duration);
Tween MoveY(Transform& t, float to, float duration);
Tween MoveZ(Transform& t, float to, float duration);
// Anchored position of a rectangle transform.
Tween MoveAnchored(Transform& t, Vec2 to, float duration);
Tween MoveAnchoredX(Transform& t, float to, float duration);
Tween MoveAnchoredY(Transform& t, float to, float duration);
// Local scale: uniform, all axes, or one.
Tween Scale(Transform& t, float to, float duration);
Tween Scale(Transform& t, Vec3 to, float duration);
Tween ScaleX(Transform& t, float to, float duration);
Tween ScaleY(Transform& t, float to, float duration);
Tween ScaleZ(Transform& t, float to, float duration);
// Local rotation in Euler degrees, turning the whole way from the current
// angles (no wrapping to the shortest way: 0 to 720 is two turns).
Tween RotateLocal(Transform& t, Vec3 toDegrees, float duration);
Tween RotateZ(Transform& t, float toDegrees, float duration);
// Size of a rectangle transform (its size delta).
Tween SizeDelta(Transform& t, Vec2 to, float duration);
Tween Width(Transform& t, float to, float duration);
Tween Height(Transform& t, float to, float duration);

}  // namespace host::tween
