#pragma once
// Tweens: a value moved from where it is to a target over a time, eased,
// optionally delayed and looped, advanced by the engine every frame (Update
// phase, after OnFrame, step sequences and delayed calls).
//
// A tween is made by one of the factories (value_tweens.h,
// transform_tweens.h, shake_tweens.h, ui_tweens.h) and configured through
// the Tween handle it returns; settings take effect as long as the tween has
// not started. The start value is read when the tween starts, after its
// delay, so a tween queued behind others starts from where they left off.
//
// A tween is bound to its target (a scene object or a component): once the
// target is destroyed the tween ends silently and none of its callbacks runs.
// Handles are weak in effect: a finished or killed tween reads as inactive
// and ignores further calls.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "host/handle.h"
#include "host/tween/ease.h"

namespace host::tween {

enum class LoopType {
  Restart,  // every loop starts again from the start value
  Yoyo,     // every other loop runs backwards
};

namespace detail {

// Moves one value: Begin reads the start value, Apply sets the value at an
// eased fraction of the way.
class Driver {
 public:
  virtual ~Driver() = default;
  virtual void Begin(bool relative) {}
  virtual void Apply(float fraction) = 0;
};

struct Core;

// A tween or a callback placed on a sequence's timeline.
struct SequenceElement {
  float start = 0;
  std::shared_ptr<Core> core;
  std::function<void()> callback;
  bool fired = false;
};

struct Core {
  // What every frame reads comes first, to share a cache line.
  float position = -1;  // seconds since the tween was made, delay included; -1: not rendered
  float duration = 0;   // of one loop
  float delay = 0;
  int loops = 1;  // -1: endless
  int completedLoops = 0;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  bool unscaled = false;
  bool relative = false;
  bool bound = false;
  bool isSequence = false;
  bool started = false;
  bool complete = false;
  bool killed = false;
  bool dead = false;  // target destroyed
  bool paused = false;
  bool inSequence = false;
  bool rendering = false;
  std::unique_ptr<Driver> driver;  // null for sequences
  std::weak_ptr<char> life;
  const Trackable* target = nullptr;
  // The engine's count of freed objects when the target was last seen alive
  // (Engine::trackablesGone): while it stands, the target needs no look.
  std::uint64_t aliveAtGone = ~std::uint64_t{0};
  const void* aliveIn = nullptr;  // that engine

  std::string id;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // Sequences only.
  std::vector<SequenceElement> elements;
  float lastStart = 0;  // where the last appended or inserted element starts
  float local = 0;      // the sequence's last rendered time within its loop

  bool Alive() const { return !bound || !life.expired(); }
  bool Finished() const { return killed || complete || dead; }
  float Span() const {
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return delay + duration * static_cast<float>(loops);
  }
};

// Moves the tween to pos seconds (delay included), applying values and
// running callbacks on the way.
void Render(Core& core, float pos);
// Jumps to the end (of the current loop when endless) and completes.
void CompleteNow(Core& core);
// Ends the tween; complete jumps to the end first.
void KillCore(Core& core, bool complete);
// Drops the callbacks and the driver of an ended tween.
void ReleaseCore(Core& core);

}  // namespace detail

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::Core> core) : core_(std::move(core)) {}

  // Settings (ignored once the tween has started).
  Tween& SetEase(Ease ease);
  // count plays in all (1: once); -1 loops without end.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);
  // Unscaled time runs on while the global time scale is 0.
  Tween& SetUnscaled(bool unscaled = true);
  // The target value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  Tween& SetId(std::string id);
  // Binds the tween to target: killed by KillTarget(target), ended silently
  // when target is destroyed.
  Tween& SetTarget(const Trackable* target);

  // Callbacks. OnUpdate runs after every frame's new value; OnStepComplete
  // at the end of every loop; OnKill whenever the tween ends (completed or
  // killed), but not when its target was destroyed.
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);

  // Control.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();
  // Moves to seconds into the tween (delay included) and renders there.
  void Goto(float seconds);

  // State.
  bool IsActive() const { return core_ && !core_->Finished(); }
  bool IsPlaying() const { return IsActive() && !core_->paused; }
  bool IsComplete() const { return core_ && core_->complete; }
  bool IsStarted() const { return core_ && core_->started; }
  // Seconds of one loop, or of every loop (infinity when endless).
  float Duration(bool includeLoops = false) const;
  // Seconds played since the start, delay excluded.
  float Elapsed() const;
  int CompletedLoops() const { return core_ ? core_->completedLoops : 0; }
  const std::string& id() const;
  explicit operator bool() const { return IsActive(); }

  detail::Core* core() const { return core_.get(); }
  const std::shared_ptr<detail::Core>& shared() const { return core_; }

 protected:
  bool Configurable() const;
  std::shared_ptr<detail::Core> core_;
};

// A timeline of tweens and callbacks played as one tween. Elements are
// placed when they are added: Append after everything so far, Join at the
// start of the last element, Insert at a given time. A tween added to a
// sequence is played only by it (its own unscaled flag is ignored; an endless
// tween plays once).
class TweenSequence : public Tween {
 public:
  TweenSequence() = default;
  explicit TweenSequence(std::shared_ptr<detail::Core> core) : Tween(std::move(core)) {}

  TweenSequence& Append(const Tween& tween);
  TweenSequence& Join(const Tween& tween);
  TweenSequence& Insert(float at, const Tween& tween);
  TweenSequence& AppendInterval(float seconds);
  TweenSequence& PrependInterval(float seconds);
  TweenSequence& AppendCallback(std::function<void()> fn);
  TweenSequence& JoinCallback(std::function<void()> fn);
  TweenSequence& InsertCallback(float at, std::function<void()> fn);

 private:
  bool Adopt(float at, const Tween& tween);
};

}  // namespace host::tween
