/*
 * Builds tweens that hand computed values to callbacks instead of moving a component. Value,
 * Counter and DelayedCall wrap their arguments in a driver and pass it to TweenManager::Make with
 * the duration; from then on the work happens in the driver's Begin and Apply. TimeScale goes
 * through To instead, whose driver reads the starting value when the tween begins.
 */
#include "host/tween/value_tweens.h"

#include "host/time.h"

namespace host::tween {
namespace {

template <class T>
class ValueDriver final : public detail::Driver {
 public:
  ValueDriver(T from, T to, std::function<void(T)> fn) : from_(from), to_(to), fn_(std::move(fn)) {}
  void Begin(bool relative) override {
    // A relative target is an amount to add: from 2 with to 3 ends at 5.
    if (relative) to_ = Offset(from_, to_);
  }
  void Apply(float t) override {
    if (fn_) fn_(Lerp(from_, to_, t));
  }

 private:
  T from_, to_;
  std::function<void(T)> fn_;
};

class CounterDriver final : public detail::Driver {
 public:
  CounterDriver(int from, int to, std::function<void(int)> fn)
      : from_(from), to_(to), fn_(std::move(fn)) {}
  void Apply(float t) override {
    if (!fn_) return;
    // Widening to double first keeps the difference of far-apart ends from overflowing int. From 0
    // to 10 at t = 0.25 gives 2.5, which lround takes to 3.
    double v = from_ + (static_cast<double>(to_) - from_) * t;
    fn_(static_cast<int>(std::lround(v)));
  }

 private:
  int from_, to_;
  std::function<void(int)> fn_;
};

class NothingDriver final : public detail::Driver {
 public:
  void Apply(float) override {}
};

}  // namespace

Tween Value(float from, float to, float duration, std::function<void(float)> onValue) {
  return TweenManager::Make(std::make_unique<ValueDriver<float>>(from, to, std::move(onValue)),
                            duration);
}

Tween Value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> onValue) {
  return TweenManager::Make(std::make_unique<ValueDriver<Vec3>>(from, to, std::move(onValue)),
                            duration);
}

Tween Counter(int from, int to, float duration, std::function<void(int)> onValue) {
  return TweenManager::Make(std::make_unique<CounterDriver>(from, to, std::move(onValue)),
                            duration);
}

Tween DelayedCall(float seconds, std::function<void()> fn) {
  // The driver has nothing to apply, so the tween is purely a timer whose completion runs fn.
  auto tween = TweenManager::Make(std::make_unique<NothingDriver>(), seconds);
  tween.SetEase(Ease::Linear).OnComplete(std::move(fn));
  return tween;
}

TweenSequence Sequence() {
  return TweenManager::MakeSequence();
}

Tween TimeScale(float to, float duration) {
  return To<float>([] { return Time::timeScale(); }, [](float v) { Time::SetTimeScale(v); }, to,
                   duration)
      .SetEase(Ease::Linear)
      .SetUnscaled();
}

}  // namespace host::tween
