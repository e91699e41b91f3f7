/*
 * Keeps the running engine's tweens in one list, renders each at its new time once per update,
 * then sweeps out those that ended or joined a sequence. New tweens go to the back of the list,
 * and a kill leaves its core in place until the next sweep. Loops that run callbacks therefore go
 * by index up to a count taken beforehand, since a callback may append or kill. The free functions
 * forward to the current manager and never create one.
 */
#include "host/tween/tween_manager.h"

#include <algorithm>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"

namespace host::tween {

TweenManager::~TweenManager() {
  // The list is emptied before any core is released, so code run by a dropped callback finds no
  // half-destroyed entries.
  auto all = std::move(active_);
  active_.clear();
  for (auto& c : all) detail::ReleaseCore(*c);
}

TweenManager* TweenManager::Current(bool create) {
  return RunningService<TweenManager>(create);
}

Tween TweenManager::Make(std::unique_ptr<detail::Driver> driver, float duration) {
  auto core = std::make_shared<detail::Core>();
  core->driver = std::move(driver);
  // Reads the core's driver, since the parameter is empty after the move.
  core->isSequence = !core->driver;
  core->duration = std::max(duration, 0.0f);
  if (auto* manager = Current()) {
    manager->active_.push_back(core);
  } else {
    Log::Warning("tween made without a running engine: it does nothing");
    // The handle still gets a real core, so chained setters have something to act on.
    core->killed = true;
  }
  return Tween(core);
}

TweenSequence TweenManager::MakeSequence() {
  auto tween = Make(nullptr, 0);
  // Children bring their own easing; a linear parent feeds them time at an even rate.
  if (tween.core()) tween.core()->ease = Ease::Linear;
  return TweenSequence(tween.shared());
}

void TweenManager::Update() {
  const float dt = engine_.deltaTime();
  const float unscaledDt = engine_.unscaledDeltaTime();
  std::size_t removable = 0;
  // Tweens made during this pass wait for the next frame.
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The raw pointer survives a reallocation of the list: the core is owned by its shared_ptr,
    // which stays until the sweep.
    detail::Core* c = active_[i].get();
    if (c->inSequence || c->Finished()) {
      ++removable;
      continue;
    }
    if (c->paused) continue;
    // A negative position counts as 0, so a first step of 0.25 renders at 0.25 and not short of
    // it.
    float start = c->position < 0 ? 0 : c->position;
    detail::Render(*c, start + (c->unscaled ? unscaledDt : dt));
    // A callback may already have killed the tween during the render; the check keeps it from
    // being killed twice.
    if (c->complete && !c->killed && !c->dead) detail::KillCore(*c, false);
    if (c->Finished()) ++removable;
  }
  if (removable == 0) return;
  std::vector<std::shared_ptr<detail::Core>> ended;
  std::erase_if(active_, [&ended](const std::shared_ptr<detail::Core>& c) {
    // The sequence goes on using this core, so it leaves the list without being released.
    if (c->inSequence) return true;
    if (!c->Finished()) return false;
    ended.push_back(c);
    return true;
  });
  // Dropping callbacks may destroy what they hold; the list is settled by now.
  for (auto& c : ended) detail::ReleaseCore(*c);
}

std::size_t TweenManager::Count() const {
  return static_cast<std::size_t>(std::count_if(
      active_.begin(), active_.end(), [](auto& c) { return !c->inSequence && !c->Finished(); }));
}

template <class Pred>
int TweenManager::KillWhere(Pred pred, bool complete) {
  int killed = 0;
  // Completion callbacks may make or kill tweens: index, and only those here now.
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A copy, not a reference: a completion callback may grow the list and move its elements.
    auto core = active_[i];
    if (core->inSequence || core->Finished() || !pred(*core)) continue;
    detail::KillCore(*core, complete);
    ++killed;
  }
  return killed;
}

int TweenManager::KillById(std::string_view id, bool complete) {
  return KillWhere([id](const detail::Core& c) { return c.id == id; }, complete);
}

int TweenManager::KillTarget(const Trackable* target, bool complete) {
  // Without this, null would match every tween that has no target.
  if (!target) return 0;
  return KillWhere([target](const detail::Core& c) { return c.target == target; }, complete);
}

int TweenManager::KillAll(bool complete) {
  return KillWhere([](const detail::Core&) { return true; }, complete);
}

bool TweenManager::IsTweening(const Trackable* target) const {
  return target && std::any_of(active_.begin(), active_.end(), [target](auto& c) {
           return !c->inSequence && !c->Finished() && c->target == target;
         });
}

bool TweenManager::IsTweening(std::string_view id) const {
  return std::any_of(active_.begin(), active_.end(),
                     [id](auto& c) { return !c->inSequence && !c->Finished() && c->id == id; });
}

int Kill(std::string_view id, bool complete) {
  auto* m = TweenManager::Current(false);
  return m ? m->KillById(id, complete) : 0;
}

int KillTarget(const Trackable* target, bool complete) {
  auto* m = TweenManager::Current(false);
  return m ? m->KillTarget(target, complete) : 0;
}

int KillTarget(const Transform& transform, bool complete) {
  return KillTarget(transform.gameObject(), complete);
}

int KillAll(bool complete) {
  auto* m = TweenManager::Current(false);
  return m ? m->KillAll(complete) : 0;
}

bool IsTweening(const Trackable* target) {
  auto* m = TweenManager::Current(false);
  return m && m->IsTweening(target);
}

bool IsTweening(std::string_view id) {
  auto* m = TweenManager::Current(false);
  return m && m->IsTweening(id);
}

std::size_t ActiveCount() {
  auto* m = TweenManager::Current(false);
  return m ? m->Count() : 0;
}

}  // namespace host::tween
