/*
 * Holds the playback engine for tweens and the handles that configure them. Render is the centre:
 * it takes an absolute position, works out the loop and the time within it, applies the eased
 * value through the driver, and fires callbacks. For a sequence the eased value becomes a time on
 * its own timeline, and Render is called again for the children. All state sits in Core, shared by
 * handles and sequences. Callbacks may end the tween or destroy its target at any point, so the
 * code checks for that after running one.
 */
#include "host/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "host/engine.h"
#include "host/log.h"

namespace host::tween {
namespace detail {
namespace {

// Times closer than this to a loop's end count as having reached it, so that
// frames of 0.1 s add up to a 1 s tween in ten frames.
constexpr float kEpsilon = 1e-4f;

// The target lives (or there is none). Its life token is read only when
// something has been freed since it was last seen alive.
bool TargetAlive(Core& c) {
  if (!c.bound) return true;
  const Engine* engine = Engine::Instance();
  // The count belongs to one engine, so it vouches for the target only while the same engine is
  // running.
  if (engine && c.aliveIn == engine && c.aliveAtGone == engine->trackablesGone()) return true;
  if (c.life.expired()) return false;
  c.aliveIn = engine;
  if (engine) c.aliveAtGone = engine->trackablesGone();
  return true;
}

// False once the tween has ended (killed, or its target destroyed).
bool Ok(Core& c) {
  // Once set, dead stays set, so a lost target is looked up no more and the remaining callbacks
  // are skipped.
  if (!c.killed && !c.dead && !TargetAlive(c)) c.dead = true;
  return !c.killed && !c.dead;
}

// Runs a callback; false when the tween ended meanwhile. Only callbacks can
// destroy the target, so only after one is the target checked again.
bool Fire(Core& c, const std::function<void()>& fn) {
  if (!fn) return !c.killed && !c.dead;
  auto copy = fn;  // the callback may replace the tween's callbacks
  copy();
  return Ok(c);
}

void RenderElements(Core& c, float s);

void ApplyLoop(Core& c, int loopIndex, float local) {
  // The fraction is reversed before easing, so the way back retraces the same curve: a quarter
  // into loop 1 shows the value at fraction 0.75.
  bool backward = c.loopType == LoopType::Yoyo && (loopIndex % 2 == 1);
  float fraction = c.duration > 0 ? std::clamp(local / c.duration, 0.0f, 1.0f) : 1.0f;
  if (backward) fraction = 1 - fraction;
  float eased = EaseValue(c.ease, fraction);
  if (c.driver) {
    c.driver->Apply(eased);
  } else if (c.isSequence) {
    RenderElements(c, eased * c.duration);
  }
}

// A new loop of a restarting sequence: its elements go back to their start,
// latest first, so that the earliest start value is the one left standing.
void BeginLoop(Core& c) {
  if (!c.isSequence) return;
  // Callbacks are armed again for both loop types, but only a restarting sequence rewinds its
  // children.
  for (auto& e : c.elements) e.fired = false;
  if (c.loopType == LoopType::Restart) {
    for (auto it = c.elements.rbegin(); it != c.elements.rend(); ++it)
      if (it->core && it->core->started && it->core->position > 0) Render(*it->core, 0);
    // Makes the first render of the new loop count as forward, so its callbacks can fire.
    c.local = 0;
  }
}

void RenderElement(Core& parent, SequenceElement& e, float s, bool forward) {
  float rel = s - e.start;
  if (e.callback) {
    // Callbacks fire on the way forward, once per loop; a Yoyo's backward loop skips them.
    if (forward && !e.fired && rel >= -kEpsilon) {
      e.fired = true;
      Fire(parent, e.callback);
    }
    return;
  }
  Core& child = *e.core;
  if (child.killed || child.dead) return;
  if (rel < 0) {
    // Not reached (yet, or any more): only a child that moved goes back.
    if (child.started && child.position > 0) Render(child, 0);
    return;
  }
  // A child past its end stays at its span, so later frames find nothing new. An unplayed child is
  // at -1, which never equals a clamped time, so even a child of zero length gets rendered once.
  float clamped = std::min(rel, child.Span());
  if (child.position == clamped) return;  // finished, or nothing new
  Render(child, clamped);
}

void RenderElements(Core& c, float s) {
  bool forward = s >= c.local;
  c.local = s;
  // Elements may be added by callbacks; index, do not iterate.
  if (forward) {
    for (std::size_t i = 0; i < c.elements.size() && Ok(c); ++i)
      RenderElement(c, c.elements[i], s, true);
  } else {
    // Going back, later elements are undone first, so where two drive the same property the
    // earlier one has the last word.
    for (std::size_t i = c.elements.size(); i-- > 0 && Ok(c);)
      RenderElement(c, c.elements[i], s, false);
  }
}

// Clears the flag on every way out. While it is set, a Goto or Complete called from one of the
// tween's own callbacks returns without effect instead of nesting.
struct RenderingGuard {
  explicit RenderingGuard(Core& c) : core(c) { core.rendering = true; }
  ~RenderingGuard() { core.rendering = false; }
  Core& core;
};

}  // namespace

void Render(Core& c, float pos) {
  if (c.rendering || !Ok(c)) return;
  float span = c.Span();
  pos = std::max(pos, 0.0f);
  // Endless tweens have an infinite span and are never held at an end.
  if (c.loops >= 0 && pos >= span - kEpsilon) pos = span;
  if (c.complete && pos >= span) return;
  RenderingGuard guard(c);
  c.position = pos;
  if (!c.started) {
    // During the delay the position is kept but started stays false, so settings can still change.
    if (pos < c.delay) return;
    c.started = true;
    // The start value is read here, after the delay and before onStart runs.
    if (c.driver) c.driver->Begin(c.relative);
    if (!Fire(c, c.onStart)) return;
  }

  float t = std::max(pos - c.delay, 0.0f);
  int loopIndex = 0;
  float local = 0;
  bool finished = false;
  if (c.duration <= 0) {
    // A tween without length finishes on its first render, yet still passes through each of its
    // loops; an endless one counts as a single loop.
    loopIndex = std::max(c.loops, 1) - 1;
    finished = true;
  } else {
    // Most frames stay within the loop already under way: no division.
    loopIndex = c.completedLoops;
    local = t - static_cast<float>(loopIndex) * c.duration;
    if (local < 0 || local >= c.duration - kEpsilon) {
      // With a 1 s loop, t = 0.99995 already counts as loop 1, and its slightly negative local
      // time is raised to 0.
      loopIndex = static_cast<int>(std::floor((t + kEpsilon) / c.duration));
      local = std::max(t - static_cast<float>(loopIndex) * c.duration, 0.0f);
    }
    if (c.loops >= 0 && loopIndex >= c.loops) {
      // The end of three loops computes as the start of a fourth; this turns it back into the end
      // of the third.
      loopIndex = c.loops - 1;
      local = c.duration;
      finished = true;
    }
  }

  if (loopIndex < c.completedLoops) c.completedLoops = loopIndex;  // rewound by a sequence
  if (!finished) c.complete = false;
  // A long frame may cross several loops. Going from 0 to 2.5 s with 1 s loops plays loops 0 and 1
  // to their ends, with their callbacks, and then shows loop 2 halfway.
  while (c.completedLoops < loopIndex) {
    ApplyLoop(c, c.completedLoops, c.duration);
    if (c.killed || c.dead) return;
    ++c.completedLoops;
    if (!Fire(c, c.onStepComplete)) return;
    BeginLoop(c);
    if (!Ok(c)) return;
  }
  ApplyLoop(c, loopIndex, local);
  if (c.killed || c.dead) return;
  if (!Fire(c, c.onUpdate)) return;
  if (finished) {
    c.completedLoops = loopIndex + 1;
    // Set before the last callbacks, so inside them the handle already reads as inactive.
    c.complete = true;
    if (!Fire(c, c.onStepComplete)) return;
    Fire(c, c.onComplete);
  }
}

void CompleteNow(Core& c) {
  if (c.rendering || !Ok(c) || c.complete) return;
  if (c.loops >= 0) {
    Render(c, c.Span());
    return;
  }
  // Must come before the guard below, because Render refuses to run while the flag is set.
  if (!c.started) Render(c, c.delay);
  if (!Ok(c)) return;
  RenderingGuard guard(c);
  ApplyLoop(c, c.completedLoops, c.duration);
  if (!Ok(c)) return;
  ++c.completedLoops;
  c.complete = true;
  if (!Fire(c, c.onStepComplete)) return;
  Fire(c, c.onComplete);
}

void KillCore(Core& c, bool complete) {
  if (c.killed || c.dead) return;
  if (complete) CompleteNow(c);
  // Completing runs callbacks, which may have killed the tween already; this keeps onKill from
  // running twice.
  if (!Ok(c)) return;
  c.killed = true;
  if (c.onKill) {
    auto fn = c.onKill;
    fn();
  }
}

void ReleaseCore(Core& c) {
  if (!c.dead) c.killed = true;
  c.driver.reset();
  c.onStart = c.onUpdate = c.onStepComplete = c.onComplete = c.onKill = nullptr;
  // Dropping callbacks also breaks the cycle of a callback that captures its own tween's handle.
  // The children are released in turn, so their handles become inactive too.
  auto elements = std::move(c.elements);
  c.elements.clear();
  for (auto& e : elements)
    if (e.core) ReleaseCore(*e.core);
}

}  // namespace detail

bool Tween::Configurable() const {
  return core_ && !core_->started && !core_->Finished();
}

Tween& Tween::SetEase(Ease ease) {
  if (Configurable()) core_->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (Configurable() && !core_->inSequence) {
    // Any negative count means endless, and 0 becomes 1. Inside a sequence loops and delay are
    // fixed, since the sequence's length was computed from them.
    core_->loops = count < 0 ? -1 : std::max(count, 1);
    core_->loopType = type;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (Configurable() && !core_->inSequence) core_->delay = std::max(seconds, 0.0f);
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (Configurable()) core_->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (Configurable()) core_->relative = relative;
  return *this;
}

Tween& Tween::SetId(std::string id) {
  if (core_) core_->id = std::move(id);
  return *this;
}

Tween& Tween::SetTarget(const Trackable* target) {
  if (!Configurable()) return *this;
  core_->target = target;
  core_->bound = target != nullptr;
  core_->life = target ? target->LifeToken() : std::weak_ptr<char>();
  // Forces the next check to look at the new target's token instead of the old result.
  core_->aliveIn = nullptr;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  if (IsActive()) core_->onStart = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (IsActive()) core_->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (IsActive()) core_->onStepComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (IsActive()) core_->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
  if (IsActive()) core_->onKill = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  if (core_->inSequence) {
    Log::Warning("a tween inside a sequence is killed with its sequence");
    return;
  }
  detail::KillCore(*core_, complete);
}

void Tween::Pause() {
  if (IsActive()) core_->paused = true;
}

void Tween::Play() {
  if (IsActive()) core_->paused = false;
}

void Tween::Goto(float seconds) {
  // Works on a paused tween as well, since Render does not look at the pause flag.
  if (IsActive() && !core_->inSequence) detail::Render(*core_, seconds);
}

float Tween::Duration(bool includeLoops) const {
  if (!core_) return 0;
  if (!includeLoops) return core_->duration;
  if (core_->loops < 0) return std::numeric_limits<float>::infinity();
  return core_->duration * static_cast<float>(core_->loops);
}

float Tween::Elapsed() const {
  if (!core_ || core_->position < 0) return 0;
  return std::max(core_->position - core_->delay, 0.0f);
}

const std::string& Tween::id() const {
  static const std::string kNone;
  return core_ ? core_->id : kNone;
}

bool TweenSequence::Adopt(float at, const Tween& tween) {
  if (!Configurable()) {
    Log::Warning("tween sequence already started: element ignored");
    return false;
  }
  auto child = tween.shared();
  // Rejects the sequence itself, a tween already running and one that has a sequence, so a child
  // has a single player.
  if (!child || child == core_ || child->started || child->inSequence || child->Finished()) {
    Log::Warning("tween sequence: only a new tween that runs nowhere else can be added");
    return false;
  }
  if (child->loops < 0) {
    Log::Warning("tween sequence: an endless tween plays once inside a sequence");
    child->loops = 1;
  }
  child->inSequence = true;
  child->position = -1;
  at = std::max(at, 0.0f);
  core_->elements.push_back({at, child, {}, false});
  core_->lastStart = at;
  // The span includes the child's delay and loops. A sequence of 2 s that takes a 1 s tween at 1.5
  // grows to 2.5 s; a child that fits inside changes nothing.
  core_->duration = std::max(core_->duration, at + child->Span());
  return true;
}

TweenSequence& TweenSequence::Append(const Tween& tween) {
  if (core_) Adopt(core_->duration, tween);
  return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
  if (core_) Adopt(core_->lastStart, tween);
  return *this;
}

TweenSequence& TweenSequence::Insert(float at, const Tween& tween) {
  Adopt(at, tween);
  return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
  // Leaves lastStart alone, so a Join after the gap still lines up with the element before it.
  if (Configurable()) core_->duration += std::max(seconds, 0.0f);
  return *this;
}

TweenSequence& TweenSequence::PrependInterval(float seconds) {
  if (!Configurable()) return *this;
  seconds = std::max(seconds, 0.0f);
  // Everything shifts together: elements at 0 and 1 with an interval of 0.5 move to 0.5 and 1.5.
  for (auto& e : core_->elements) e.start += seconds;
  core_->lastStart += seconds;
  core_->duration += seconds;
  return *this;
}

TweenSequence& TweenSequence::InsertCallback(float at, std::function<void()> fn) {
  if (!Configurable() || !fn) return *this;
  at = std::max(at, 0.0f);
  // A callback does not move lastStart, so a later Join still aligns with the last tween added.
  core_->elements.push_back({at, nullptr, std::move(fn), false});
  core_->duration = std::max(core_->duration, at);
  return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> fn) {
  if (core_) InsertCallback(core_->duration, std::move(fn));
  return *this;
}

TweenSequence& TweenSequence::JoinCallback(std::function<void()> fn) {
  if (core_) InsertCallback(core_->lastStart, std::move(fn));
  return *this;
}

}  // namespace host::tween
