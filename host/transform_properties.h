/*
 * Pairs a name with a getter and a setter for each transform value that can be driven from
 * outside. The lambdas capture nothing, so they convert to plain function pointers and the entries
 * are constants without state. Writes go through Transform's own setters, which keeps its cached
 * world matrices correct.
 */
#pragma once
// The properties of a transform that tweens and animation clips drive, one
// accessor pair each; the animator keys them by name.
#include "host/math.h"
#include "host/transform.h"

namespace host {

template <class T>
struct TransformProperty {
  const char* name;
  T (*get)(const Transform&);
  void (*set)(Transform&, T);
};

namespace transform_properties {

// On a rectangle object this setter ends up changing the anchored position, so driving both at
// once writes the same field.
inline constexpr TransformProperty<Vec3> kLocalPosition{
    "position", [](const Transform& t) { return t.localPosition(); },
    [](Transform& t, Vec3 v) { t.SetLocalPosition(v); }};
// Converted through the parent at the moment of the call: if the parent moves later, the object
// moves with it until the next write.
inline constexpr TransformProperty<Vec3> kWorldPosition{
    "worldPosition", [](const Transform& t) { return t.position(); },
    [](Transform& t, Vec3 v) { t.SetPosition(v); }};
inline constexpr TransformProperty<Vec2> kAnchoredPosition{
    "anchoredPosition", [](const Transform& t) { return t.anchoredPosition(); },
    [](Transform& t, Vec2 v) { t.SetAnchoredPosition(v); }};
inline constexpr TransformProperty<Vec2> kSizeDelta{
    "sizeDelta", [](const Transform& t) { return t.sizeDelta(); },
    [](Transform& t, Vec2 v) { t.SetSizeDelta(v); }};
inline constexpr TransformProperty<Vec3> kLocalScale{
    "scale", [](const Transform& t) { return t.localScale(); },
    [](Transform& t, Vec3 v) { t.SetLocalScale(v); }};
inline constexpr TransformProperty<Vec3> kLocalEulerAngles{
    "rotation", [](const Transform& t) { return t.localEulerAngles(); },
    [](Transform& t, Vec3 v) { t.SetLocalEulerAngles(v); }};

}  // namespace transform_properties
}  // namespace host
