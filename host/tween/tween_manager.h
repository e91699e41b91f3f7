#pragma once
// The tweens of the running engine, advanced once a frame, and the calls
// that find them by id or by target.
#include <memory>
#include <string_view>
#include <vector>

#include "host/frame_slot.h"
#include "host/tween/tween.h"

namespace host {
class Engine;
class Transform;
}  // namespace host

namespace host::tween {

class TweenManager {
 public:
  static constexpr FrameSlot kFrameSlot = FrameSlot::Tweens;
  explicit TweenManager(Engine& engine) : engine_(engine) {}
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The running engine's manager (made on first use); null without an engine.
  static TweenManager* Current(bool create = true);

  // Registers a new tween of one loop of duration seconds moved by driver
  // (null for a sequence). Without an engine the tween is inert.
  static Tween Make(std::unique_ptr<detail::Driver> driver, float duration);
  static TweenSequence MakeSequence();

  void Update();
  std::size_t Count() const;

  int KillById(std::string_view id, bool complete);
  int KillTarget(const Trackable* target, bool complete);
  int KillAll(bool complete);
  bool IsTweening(const Trackable* target) const;
  bool IsTweening(std::string_view id) const;

 private:
  template <class Pred>
  int KillWhere(Pred pred, bool complete);

  Engine& engine_;
  std::vector<std::shared_ptr<detail::Core>> active_;
};

// Kills the running engine's tweens of that id or target (the tweens of a
// transform have its object as target); complete first jumps them to their
// end and runs their completion. Tweens inside sequences are left to their
// sequence. Returns how many were killed.
int Kill(std::string_view id, bool complete = false);
int KillTarget(const Trackable* target, bool complete = false);
int KillTarget(const Transform& transform, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(const Trackable* target);
bool IsTweening(std::string_view id);
// Tweens now registered (running, delayed or paused).
std::size_t ActiveCount();

}  // namespace host::tween
