/*
 * Builds property tweens for a transform's position, scale, rotation and size. Each public
 * function names a property and a target value, and hands them to Make for the whole value or to
 * MakeAxis for one component. Both wrap the property's getter and setter in closures and bind the
 * tween to the transform's game object; the interpolation itself is left to detail::MakeProperty.
 */
#include "host/tween/transform_tweens.h"

#include "host/game_object.h"
#include "host/transform_properties.h"
#include "host/tween/value_tweens.h"

namespace host::tween {
namespace {

namespace tp = transform_properties;

// Returns a reference, so the same helper serves reading and writing a component. Axis 0 is x, 1
// is y, and any other number falls through to z.
float& At(Vec3& v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
// Any axis but 0 gives y here, so a Vec2 property must be used with 0 or 1.
float& At(Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

// The driver runs only while the object lives, so the raw transform is safe.
template <class T>
Tween Make(Transform& t, const TransformProperty<T>& property, T to, float duration) {
  // The closures outlive this call, so they capture a pointer and the two accessors by value, not
  // the reference parameters.
  Transform* p = &t;
  auto get = property.get;
  auto set = property.set;
  return detail::MakeProperty<T>(
      t.gameObject(), [p, get] { return get(*p); }, [p, set](T v) { set(*p, v); }, to, duration);
}

// One axis of a vector property; the other axes keep their values.
template <class V>
Tween MakeAxis(Transform& t, const TransformProperty<V>& property, int axis, float to,
               float duration) {
  Transform* p = &t;
  auto get = property.get;
  auto set = property.set;
  // The tween itself handles a plain float; the vector exists just inside the two closures.
  return detail::MakeProperty<float>(
      t.gameObject(),
      [p, get, axis] {
        V v = get(*p);
        return At(v, axis);
      },
      [p, get, set, axis](float value) {
        // The vector is read afresh at each write, not remembered from the start. That lets
        // MoveLocalX and MoveLocalY run on one transform together, or other code change y while x
        // is tweened.
        V v = get(*p);
        At(v, axis) = value;
        set(*p, v);
      },
      to, duration);
}

}  // namespace

Tween MoveLocal(Transform& t, Vec3 to, float duration) {
  return Make(t, tp::kLocalPosition, to, duration);
}
Tween MoveLocalX(Transform& t, float to, float duration) {
  return MakeAxis(t, tp::kLocalPosition, 0, to, duration);
}
Tween MoveLocalY(Transform& t, float to, float duration) {
  return MakeAxis(t, tp::kLocalPosition, 1, to, duration);
}
Tween MoveLocalZ(Transform& t, float to, float duration) {
  return MakeAxis(t, tp::kLocalPosition, 2, to, duration);
}

Tween Move(Transform& t, Vec3 to, float duration) {
  return Make(t, tp::kWorldPosition, to, duration);
}
// World y and z are written back as they read at that moment, so they are not pinned to their
// values at the start.
Tween MoveX(Transform& t, float to, float duration) {
  return MakeAxis(t, tp::kWorldPosition, 0, to, duration);
}
Tween MoveY(Transform& t, float to, float duration) {
  return MakeAxis(t, tp::kWorldPosition, 1, to, duration);
}
Tween MoveZ(Transform& t, float to, float duration) {
  return MakeAxis(t, tp::kWorldPosition, 2, to, duration);
}

Tween MoveAnchored(Transform& t, Vec2 to, float duration) {
  return Make(t, tp::kAnchoredPosition, to, duration);
}
Tween MoveAnchoredX(Transform& t, float to, float duration) {
  return MakeAxis(t, tp::kAnchoredPosition, 0, to, duration);
}
Tween MoveAnchoredY(Transform& t, float to, float duration) {
  return MakeAxis(t, tp::kAnchoredPosition, 1, to, duration);
}

// Only the target is uniform: a scale of (1, 2, 1) moves each axis from its own start until all
// three meet at the target.
Tween Scale(Transform& t, float to, float duration) {
  return Scale(t, Vec3(to, to, to), duration);
}
Tween Scale(Transform& t, Vec3 to, float duration) {
  return Make(t, tp::kLocalScale, to, duration);
}
Tween ScaleX(Transform& t, float to, float duration) {
  return MakeAxis(t, tp::kLocalScale, 0, to, duration);
}
Tween ScaleY(Transform& t, float to, float duration) {
  return MakeAxis(t, tp::kLocalScale, 1, to, duration);
}
Tween ScaleZ(Transform& t, float to, float duration) {
  return MakeAxis(t, tp::kLocalScale, 2, to, duration);
}

Tween RotateLocal(Transform& t, Vec3 toDegrees, float duration) {
  return Make(t, tp::kLocalEulerAngles, toDegrees, duration);
}
// Goes through the Euler angles, so x and y are read and written back with each new z.
Tween RotateZ(Transform& t, float toDegrees, float duration) {
  return MakeAxis(t, tp::kLocalEulerAngles, 2, toDegrees, duration);
}

Tween SizeDelta(Transform& t, Vec2 to, float duration) {
  return Make(t, tp::kSizeDelta, to, duration);
}
// Width and Height each change one component of the size delta, so both can run on the same
// transform at once.
Tween Width(Transform& t, float to, float duration) {
  return MakeAxis(t, tp::kSizeDelta, 0, to, duration);
}
Tween Height(Transform& t, float to, float duration) {
  return MakeAxis(t, tp::kSizeDelta, 1, to, duration);
}

}  // namespace host::tween
