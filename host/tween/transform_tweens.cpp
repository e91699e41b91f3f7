#include "host/tween/transform_tweens.h"

#include "host/game_object.h"
#include "host/tween/value_tweens.h"

namespace host::tween {
namespace {

// The driver runs only while the object lives, so the raw transform is safe.
template <class T, class Get, class Set>
Tween Make(Transform& t, Get get, Set set, T to, float duration) {
  Transform* p = &t;
  return detail::MakeProperty<T>(
      t.gameObject(), [p, get] { return get(*p); }, [p, set](T v) { set(*p, v); }, to, duration);
}

Vec3 WithAxis(Vec3 v, int axis, float value) {
  (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
  return v;
}

float Axis(Vec3 v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

Tween LocalAxis(Transform& t, int axis, float to, float duration) {
  return Make<float>(
      t, [axis](Transform& x) { return Axis(x.localPosition(), axis); },
      [axis](Transform& x, float v) { x.SetLocalPosition(WithAxis(x.localPosition(), axis, v)); },
      to, duration);
}

Tween WorldAxis(Transform& t, int axis, float to, float duration) {
  return Make<float>(
      t, [axis](Transform& x) { return Axis(x.position(), axis); },
      [axis](Transform& x, float v) { x.SetPosition(WithAxis(x.position(), axis, v)); }, to,
      duration);
}

Tween ScaleAxis(Transform& t, int axis, float to, float duration) {
  return Make<float>(
      t, [axis](Transform& x) { return Axis(x.localScale(), axis); },
      [axis](Transform& x, float v) { x.SetLocalScale(WithAxis(x.localScale(), axis, v)); }, to,
      duration);
}

}  // namespace

Tween MoveLocal(Transform& t, Vec3 to, float duration) {
  return Make<Vec3>(
      t, [](Transform& x) { return x.localPosition(); },
      [](Transform& x, Vec3 v) { x.SetLocalPosition(v); }, to, duration);
}
Tween MoveLocalX(Transform& t, float to, float duration) {
  return LocalAxis(t, 0, to, duration);
}
Tween MoveLocalY(Transform& t, float to, float duration) {
  return LocalAxis(t, 1, to, duration);
}
Tween MoveLocalZ(Transform& t, float to, float duration) {
  return LocalAxis(t, 2, to, duration);
}

Tween Move(Transform& t, Vec3 to, float duration) {
  return Make<Vec3>(
      t, [](Transform& x) { return x.position(); }, [](Transform& x, Vec3 v) { x.SetPosition(v); },
      to, duration);
}
Tween MoveX(Transform& t, float to, float duration) {
  return WorldAxis(t, 0, to, duration);
}
Tween MoveY(Transform& t, float to, float duration) {
  return WorldAxis(t, 1, to, duration);
}
Tween MoveZ(Transform& t, float to, float duration) {
  return WorldAxis(t, 2, to, duration);
}

Tween MoveAnchored(Transform& t, Vec2 to, float duration) {
  return Make<Vec2>(
      t, [](Transform& x) { return x.anchoredPosition(); },
      [](Transform& x, Vec2 v) { x.SetAnchoredPosition(v); }, to, duration);
}
Tween MoveAnchoredX(Transform& t, float to, float duration) {
  return Make<float>(
      t, [](Transform& x) { return x.anchoredPosition().x; },
      [](Transform& x, float v) {
        x.SetAnchoredPosition({v, x.anchoredPosition().y});
      },
      to, duration);
}
Tween MoveAnchoredY(Transform& t, float to, float duration) {
  return Make<float>(
      t, [](Transform& x) { return x.anchoredPosition().y; },
      [](Transform& x, float v) {
        x.SetAnchoredPosition({x.anchoredPosition().x, v});
      },
      to, duration);
}

Tween Scale(Transform& t, float to, float duration) {
  return Scale(t, Vec3(to, to, to), duration);
}
Tween Scale(Transform& t, Vec3 to, float duration) {
  return Make<Vec3>(
      t, [](Transform& x) { return x.localScale(); },
      [](Transform& x, Vec3 v) { x.SetLocalScale(v); }, to, duration);
}
Tween ScaleX(Transform& t, float to, float duration) {
  return ScaleAxis(t, 0, to, duration);
}
Tween ScaleY(Transform& t, float to, float duration) {
  return ScaleAxis(t, 1, to, duration);
}
Tween ScaleZ(Transform& t, float to, float duration) {
  return ScaleAxis(t, 2, to, duration);
}

Tween RotateLocal(Transform& t, Vec3 toDegrees, float duration) {
  return Make<Vec3>(
      t, [](Transform& x) { return x.localEulerAngles(); },
      [](Transform& x, Vec3 v) { x.SetLocalEulerAngles(v); }, toDegrees, duration);
}
Tween RotateZ(Transform& t, float toDegrees, float duration) {
  return Make<float>(
      t, [](Transform& x) { return x.localEulerAngles().z; },
      [](Transform& x, float v) {
        auto e = x.localEulerAngles();
        x.SetLocalEulerAngles({e.x, e.y, v});
      },
      toDegrees, duration);
}

Tween SizeDelta(Transform& t, Vec2 to, float duration) {
  return Make<Vec2>(
      t, [](Transform& x) { return x.sizeDelta(); },
      [](Transform& x, Vec2 v) { x.SetSizeDelta(v); }, to, duration);
}
Tween Width(Transform& t, float to, float duration) {
  return Make<float>(
      t, [](Transform& x) { return x.sizeDelta().x; },
      [](Transform& x, float v) {
        x.SetSizeDelta({v, x.sizeDelta().y});
      },
      to, duration);
}
Tween Height(Transform& t, float to, float duration) {
  return Make<float>(
      t, [](Transform& x) { return x.sizeDelta().y; },
      [](Transform& x, float v) {
        x.SetSizeDelta({x.sizeDelta().x, v});
      },
      to, duration);
}

}  // namespace host::tween
