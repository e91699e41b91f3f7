#pragma once
// Tweens of plain values: any getter and setter pair, a value or an integer
// counter handed to a step callback, a delayed call, a sequence, and the
// global time scale.
#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "host/math.h"
#include "host/tween/tween.h"
#include "host/tween/tween_manager.h"

namespace host::tween {

inline Color Offset(Color a, Color b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
template <class T>
T Offset(T a, T b) {
  return a + b;
}

namespace detail {

// A value read by get when the tween starts and written by set every frame.
template <class T, class Get, class Set>
class PropertyDriver final : public Driver {
 public:
  PropertyDriver(Get get, Set set, T to) : get_(std::move(get)), set_(std::move(set)), to_(to) {}
  void Begin(bool relative) override {
    from_ = get_();
    if (relative) to_ = Offset(from_, to_);
  }
  void Apply(float t) override { set_(Lerp(from_, to_, t)); }

 private:
  Get get_;
  Set set_;
  T from_{};
  T to_;
};

template <class T, class Get, class Set>
Tween MakeProperty(const Trackable* target, Get get, Set set, T to, float duration) {
  auto tween = TweenManager::Make(
      std::make_unique<PropertyDriver<T, Get, Set>>(std::move(get), std::move(set), to), duration);
  if (target) tween.SetTarget(target);
  return tween;
}

}  // namespace detail

// A tween of any value with a getter and a setter (float, Vec2, Vec3,
// Color): the global time scale, a volume, a material float. Unbound unless
// SetTarget is called; prefer the overload with a target whenever the
// setter reaches into an object.
template <class T>
Tween To(std::function<T()> get, std::function<void(T)> set, std::type_identity_t<T> to,
         float duration) {
  return detail::MakeProperty<T>(nullptr, std::move(get), std::move(set), to, duration);
}
template <class T>
Tween To(const Trackable* target, std::function<T()> get, std::function<void(T)> set,
         std::type_identity_t<T> to, float duration) {
  return detail::MakeProperty<T>(target, std::move(get), std::move(set), to, duration);
}

// from to to, handed to onValue every frame.
Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
Tween Value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> onValue);
// An integer counter from from to to (rounded to the nearest integer),
// handed to onValue every frame.
Tween Counter(int from, int to, float duration, std::function<void(int)> onValue);
// Calls fn once after seconds (scaled unless SetUnscaled).
Tween DelayedCall(float seconds, std::function<void()> fn);
// An empty sequence to fill with Append, Join and Insert.
TweenSequence Sequence();
// The global time scale (a tween on unscaled time, or it would slow itself).
Tween TimeScale(float to, float duration);

}  // namespace host::tween
