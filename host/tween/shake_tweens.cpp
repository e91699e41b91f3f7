/*
 * Builds tweens that push a transform property along a chain of random offsets and back to its
 * start. The public functions pick a getter and setter pair and pass through MakeShake, which
 * wraps a ShakeDriver in a managed tween. The offsets are drawn once, when the tween begins; after
 * that each step just interpolates between two neighbours, so a given fraction gives the same
 * value until the next Begin.
 */
#include "host/tween/shake_tweens.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/transform_properties.h"
#include "host/tween/tween_manager.h"

namespace host::tween {
namespace {

namespace tp = transform_properties;

class ShakeDriver final : public detail::Driver {
 public:
  using Get = Vec3 (*)(const Transform&);
  using Set = void (*)(Transform&, Vec3);
  ShakeDriver(Transform& t, Get get, Set set, float duration, Vec3 strength, int vibrato,
              float randomness, bool snapping, bool fadeOut)
      : t_(&t),
        get_(get),
        set_(set),
        duration_(duration),
        strength_(strength),
        vibrato_(vibrato),
        randomness_(std::clamp(randomness, 0.0f, 180.0f)),
        snapping_(snapping),
        fadeOut_(fadeOut) {}

  // Must run before Apply, which needs a filled offset list. The relative flag is ignored, since
  // the offsets are always added to the value read here.
  void Begin(bool) override {
    origin_ = get_(*t_);
    // Vibrato 10 over 0.5 s gives n = 5: four random offsets and the closing zero. The minimum of
    // 2 keeps one real offset in very short shakes and keeps n - 1 from being zero in the division
    // below.
    int n = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato_) * duration_)));
    Random fallback;
    Random& random = Engine::Instance() ? Engine::Instance()->random() : fallback;
    constexpr float kDegToRad = std::numbers::pi_v<float> / 180;
    float angle = random.Range(0.0f, 360.0f);
    offsets_.clear();
    for (int i = 0; i < n - 1; ++i) {
      // Roughly the opposite direction: with randomness 90 the next angle lies 90 to 270 degrees
      // on from the last.
      if (i > 0) angle += 180 + random.Range(-randomness_, randomness_);
      // With n = 5 the scales are 1, 0.75, 0.5 and 0.25, and the closing zero continues the
      // series.
      float scale = fadeOut_ ? 1 - static_cast<float>(i) / static_cast<float>(n - 1) : 1;
      Vec3 o{std::cos(angle * kDegToRad) * strength_.x * scale,
             std::sin(angle * kDegToRad) * strength_.y * scale,
             strength_.z * scale * random.Range(-1.0f, 1.0f)};
      offsets_.push_back(o);
    }
    offsets_.push_back({});  // back where it started
  }

  // Each offset ends one segment of equal length. With five offsets, f = 0.5 gives s = 2.5, so i =
  // 2 and the value is halfway from offsets_[1] to offsets_[2]. At f = 1, i is held at 4 and local
  // becomes 1, which lands on the closing zero.
  void Apply(float f) override {
    float segments = static_cast<float>(offsets_.size());
    float s = std::clamp(f, 0.0f, 1.0f) * segments;
    auto i = std::min(static_cast<std::size_t>(s), offsets_.size() - 1);
    float local = std::min(s - static_cast<float>(i), 1.0f);
    Vec3 from = i == 0 ? Vec3{} : offsets_[i - 1];
    Vec3 to = offsets_[i];
    Vec3 v = origin_ + from + (to - from) * local;
    if (snapping_) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
    set_(*t_, v);
  }

 private:
  Transform* t_;
  Get get_;
  Set set_;
  float duration_;
  Vec3 strength_;
  int vibrato_;
  float randomness_;
  bool snapping_, fadeOut_;
  Vec3 origin_{};
  std::vector<Vec3> offsets_;
};

Tween MakeShake(Transform& t, ShakeDriver::Get get, ShakeDriver::Set set, float duration,
                Vec3 strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
  auto tween =
      TweenManager::Make(std::make_unique<ShakeDriver>(t, get, set, duration, strength, vibrato,
                                                       randomness, snapping, fadeOut),
                         duration);
  // The target ends the tween with its object, which the driver's raw transform pointer depends
  // on. Linear replaces the default ease so that the segments take equal time.
  tween.SetTarget(t.gameObject()).SetEase(Ease::Linear);
  return tween;
}

}  // namespace

Tween ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
  return MakeShake(t, tp::kLocalPosition.get, tp::kLocalPosition.set, duration, strength, vibrato,
                   randomness, snapping, fadeOut);
}

Tween ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
  return ShakePosition(t, duration, Vec3(strength, strength, 0), vibrato, randomness, snapping,
                       fadeOut);
}

Tween ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                 bool fadeOut) {
  return MakeShake(t, tp::kLocalScale.get, tp::kLocalScale.set, duration, strength, vibrato,
                   randomness, false, fadeOut);
}

Tween ShakeRotation(Transform& t, float duration, Vec3 strengthDegrees, int vibrato,
                    float randomness, bool fadeOut) {
  return MakeShake(t, tp::kLocalEulerAngles.get, tp::kLocalEulerAngles.set, duration,
                   strengthDegrees, vibrato, randomness, false, fadeOut);
}

}  // namespace host::tween
