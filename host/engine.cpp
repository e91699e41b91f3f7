/*
 * Runs the game's frame loop and owns the lists it walks. Step advances the clocks, then runs
 * posted work, component callbacks, sequences, delayed calls, scenes and destroys in a fixed
 * order, with hooks between the stages. Callbacks may add or remove entries during a walk: removal
 * leaves a null or an empty owner, additions wait or land past the walked range, and the gaps are
 * closed outside the loop. Exceptions from component passes, sequences and delayed calls end in
 * Contain, which logs them and may disable the component.
 */
#include "host/engine.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "host/component.h"
#include "host/event_log.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/net/http_client.h"
#include "host/object_query.h"
#include "host/time.h"

namespace host {
namespace {

// The engine constructed last. A destructor clears it only when it still points to that engine, so
// destroying an older one leaves a newer one in place.
Engine* gInstance = nullptr;

// "Parent/Child" of an object, for log lines.
std::string PathOf(const GameObject* object) {
  if (!object) return "(no object)";
  std::string path = object->name();
  // Ancestors are put in front one by one, so Button under Panel under Canvas gives
  // "Canvas/Panel/Button".
  for (auto* t = object->transform().parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

}  // namespace

std::size_t detail::NextServiceIndex() {
  // One counter serves the whole process, so an index can lie beyond the end of a given engine's
  // services_; ServiceSlot grows the list to reach it.
  static std::atomic<std::size_t> next{0};
  return next++;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)), random_(options_.seed) {
  if (gInstance) Log::Warning("a second engine replaces the running one");
  gInstance = this;
  events_ = std::make_unique<EventLog>();
  if (options_.dataDir.empty()) {
    prefs_ = std::make_unique<Prefs>();
  } else {
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    if (ec)
      Log::Error("cannot create data folder " + options_.dataDir.string() + ": " + ec.message());
    prefs_ = std::make_unique<Prefs>(options_.dataDir / "prefs.json");
  }
  scenes_ = std::make_unique<SceneManager>();
  scenes_->onSceneLoaded = [this](const std::string& name) { events_->Emit("scene", name); };
  prefs_->onWrite = [this](const std::string& key, const Prefs::Value& value) {
    if (!events_->listening()) return;
    nlohmann::ordered_json v;
    std::visit([&](auto& x) { v = x; }, value);
    events_->Emit("pref", key, {{"value", v}});
  };
}

// The order matters: OnQuit needs living components, scenes go before the sequences and services
// they may use, and gInstance is cleared last so that destructors can still find the engine.
Engine::~Engine() {
  Shutdown();
  scenes_.reset();  // runs the destroy callbacks while the engine still answers
  for (auto& s : sequences_) Sequence::DestroyTree(s.handle);
  sequences_.clear();
  DestroyServices();
  for (auto& list : hooks_) list.clear();
  if (gInstance == this) gInstance = nullptr;
}

Engine::ServiceEntry& Engine::ServiceSlot(std::size_t index) {
  if (index >= services_.size()) services_.resize(index + 1);
  ServiceEntry& entry = services_[index];
  // A fresh serial on each call lets DestroyServices take the newest first, whatever the slot's
  // index.
  entry.serial = nextServiceSerial_++;
  // A replaced service is no longer stepped, even while somebody still holds it.
  if (int hook = std::exchange(entry.frameHook, 0)) RemoveHook(hook);
  return entry;
}

void Engine::DestroyServices() {
  // Newest first; a destructor may still reach (or even make) another.
  for (;;) {
    ServiceEntry* newest = nullptr;
    for (auto& e : services_)
      if (e.value && (!newest || e.serial > newest->serial)) newest = &e;
    if (!newest) break;
    // Moved out before it is destroyed, so the slot already reads as empty if the destructor looks
    // there, and a service made meanwhile can grow services_ without harm. The search then starts
    // over and finds that one too.
    auto value = std::move(newest->value);
    value.reset();
  }
}

Engine* Engine::Instance() {
  return gInstance;
}

Random* RunningRandom() {
  return gInstance ? &gInstance->random() : nullptr;
}

HttpClient& Engine::http() {
  return Service<HttpClient>();
}

void Engine::Contain(Component* component, const std::string& where, std::exception_ptr error,
                     bool disable) {
  std::string what = "unknown exception";
  try {
    // An exception_ptr can only be read by throwing it again; anything not derived from
    // std::exception keeps the default text.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Error(where + " of " + component->TypeName() + " on " + PathOf(component->gameObject()) +
             " threw (" + what + ")" + (disable ? "; the component is disabled" : ""));
  if (disable) component->SetEnabled(false);
}

void Engine::RunComponents(void (Component::*callback)(), bool first) {
  Pass pass = first ? kFirstList : callback == &Component::OnFrame ? kFrameList : kLateList;
  SettlePass(pass);
  auto& items = passes_[pass].items;
  // Components enlisted by a callback go to pending, so they do not join this walk; those removed
  // during it turn null and are skipped.
  std::size_t n = items.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto* c = items[i];
    if (!c) continue;
    if (first) {
      // Started: from now on it takes the other passes it has.
      c->started_ = true;
      // Leaving the list before the callback keeps OnFirstFrame from running again even if it
      // throws. The additions below wait for the next SettlePass, so a component that stays
      // enabled gets its OnFrame in the same Step.
      RemoveFromPass(c, kFirstList);
      unsigned passes = c->FramePasses();
      if (passes & ::host::kFramePass) AddToPass(c, kFrameList);
      if (passes & kLateFramePass) AddToPass(c, kLateList);
      if (!(passes & kFirstFramePass)) continue;
    }
    // Read before the callback, because c may be freed by it. The handler then compares only the
    // pointer in live_ and does not touch c until it is known to be alive.
    std::size_t live = c->liveIndex_;
    try {
      (c->*callback)();
    } catch (...) {
      // The component may have been destroyed by its own callback.
      if (live < live_.size() && live_[live] == c)
        Contain(c, first ? "OnFirstFrame" : "frame code", std::current_exception());
    }
  }
}

void Engine::Enlist(Component* c) {
  unsigned passes = c->FramePasses();
  // A component that has not started waits in the first list whichever pass it wants, even only
  // the late one; RunComponents moves it on. One without passes is not listed.
  if (!c->started_) {
    if (passes) AddToPass(c, kFirstList);
    return;
  }
  if (passes & ::host::kFramePass) AddToPass(c, kFrameList);
  if (passes & kLateFramePass) AddToPass(c, kLateList);
}

void Engine::Delist(Component* c) {
  for (Pass p : {kFirstList, kFrameList, kLateList}) RemoveFromPass(c, p);
}

void Engine::AddToPass(Component* c, Pass pass) {
  // passIndex_ holds kNotListed, kPending or a position in items, so adding twice has no effect.
  if (c->passIndex_[pass] != Component::kNotListed) return;
  passes_[pass].pending.push_back(c);
  c->passIndex_[pass] = Component::kPending;
}

void Engine::RemoveFromPass(Component* c, Pass pass) {
  auto& list = passes_[pass];
  std::size_t at = c->passIndex_[pass];
  if (at == Component::kNotListed) return;
  if (at == Component::kPending) {
    std::erase(list.pending, c);
  } else if (at < list.items.size() && list.items[at] == c) {
    // Nulled rather than erased, so that a walk in progress and the other entries' passIndex_ stay
    // right until SettlePass.
    list.items[at] = nullptr;
    ++list.holes;
  }
  c->passIndex_[pass] = Component::kNotListed;
}

// Joins the waiting entries in wake order and closes the gaps.
void Engine::SettlePass(Pass pass) {
  auto& list = passes_[pass];
  if (list.holes == 0 && list.pending.empty()) return;
  auto& items = list.items;
  bool renumber = list.holes > 0;
  if (list.holes > 0) {
    // The nulls must go before the comparisons below, which dereference the entries.
    std::erase(items, nullptr);
    list.holes = 0;
  }
  if (!list.pending.empty()) {
    auto bySerial = [](const Component* a, const Component* b) {
      return a->wakeSerial_ < b->wakeSerial_;
    };
    std::sort(list.pending.begin(), list.pending.end(), bySerial);
    std::size_t old = items.size();
    items.insert(items.end(), list.pending.begin(), list.pending.end());
    list.pending.clear();
    // Appending is enough when the newcomers all woke later. With serials 1, 4 listed and 2, 6
    // waiting, 2 comes before 4, so the halves are merged to 1, 2, 4, 6 and all positions are
    // renumbered; with 5, 6 waiting only the new entries need an index.
    if (old > 0 && bySerial(items[old], items[old - 1])) {
      std::inplace_merge(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(old),
                         items.end(), bySerial);
      renumber = true;
    } else {
      for (std::size_t i = old; i < items.size(); ++i) items[i]->passIndex_[pass] = i;
    }
  }
  if (renumber)
    for (std::size_t i = 0; i < items.size(); ++i) items[i]->passIndex_[pass] = i;
}

void Engine::Step(float dt) {
  // A negative dt asks for the fixed step; zero is kept and runs a frame in which no time passes.
  if (dt < 0) dt = options_.fixedDelta;
  ++frame_;
  unscaledDelta_ = dt;
  // With dt 0.02 and timeScale_ 0.5, game time moves by 0.01 while the unscaled and real times
  // move by 0.02.
  delta_ = dt * timeScale_;
  unscaledTime_ += dt;
  time_ += delta_;
  realtime_ += dt;
  clock_.SetFrameTime(realtime_);

  DeliverPosted();
  RunHooks(FrameSlot::Input);

  RunComponents(&Component::OnFirstFrame, true);
  RunComponents(&Component::OnFrame, false);
  RunHooks(FrameSlot::Components);
  StepSequences();
  RunHooks(FrameSlot::Sequences);
  StepDelayedCalls();
  RunHooks(FrameSlot::DelayedCalls);
  for (auto slot : {FrameSlot::Tweens, FrameSlot::Animators, FrameSlot::Audio, FrameSlot::Video,
                    FrameSlot::Network})
    RunHooks(slot);

  RunComponents(&Component::OnLateFrame, false);
  RunHooks(FrameSlot::Late);

  scenes_->Step();
  RunHooks(FrameSlot::Scenes);
  ProcessDestroys();
  // Comes after the destroys so that the holes they leave in live_ are closed in the same frame.
  CompactLive();
  RunHooks(FrameSlot::Destroys);

  RunHooks(FrameSlot::Render);
  RunHooks(FrameSlot::EndOfFrame);
  // Checked at the very end, so several preference changes in one frame share a save.
  if (prefs_->dirty()) prefs_->Save();
}

void Engine::RunFrames(int frames, float dt) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Step(dt);
}

void Engine::RunFor(float seconds) {
  // The epsilon keeps a small rounding shortfall in realtime_ from costing an extra step.
  double end = realtime_ + seconds - kTimeEpsilon;
  while (realtime_ < end && !quitRequested_) Step();
}

void Engine::Post(std::function<void()> fn) {
  std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(fn));
}

void Engine::SendMessageTo(std::string objectName, std::string method, std::string argument) {
  // The target is looked up on delivery, not when sending, so an object created in between can
  // still receive the message.
  Post([this, objectName = std::move(objectName), method = std::move(method),
        argument = std::move(argument)] {
    auto* target = FindObjectInScenes(*scenes_, ObjectPath::Name(objectName));
    if (!target) {
      Log::Warning("message " + method + " dropped: no active object named " + objectName);
      return;
    }
    if (!target->SendMessage(method, argument))
      Log::Warning("message " + method + " dropped: " + objectName + " has no such method");
  });
}

// The queue is swapped out under the lock and run without it, so a posted function can call Post
// without deadlock; what it posts waits for the next delivery.
void Engine::DeliverPosted() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(postMutex_);
    batch.swap(posted_);
  }
  for (auto& fn : batch) fn();
}

int Engine::AddHook(FrameSlot slot, std::function<void()> fn) {
  int id = nextHookId_++;
  // Shared ownership lets RunHooks keep the function alive while it runs, even if it removes its
  // own hook.
  hooks_[static_cast<std::size_t>(slot)].push_back(
      {id, std::make_shared<std::function<void()>>(std::move(fn))});
  return id;
}

void Engine::RemoveHook(int id) {
  for (auto& list : hooks_)
    for (auto& h : list)
      if (h.id == id) h.fn = nullptr;
}

void Engine::RunHooks(FrameSlot slot) {
  auto& list = hooks_[static_cast<std::size_t>(slot)];
  if (list.empty()) return;
  bool removed = false;
  // The size is read anew each round, so a hook added to this slot by another hook still runs in
  // this pass, unlike a component enlisted during RunComponents.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i].fn) {
      removed = true;
      continue;
    }
    auto fn = list[i].fn;  // a hook may add others, or remove itself
    (*fn)();
  }
  if (removed) std::erase_if(list, [](const Hook& h) { return !h.fn; });
}

void Engine::SetFocus(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  // Components registered by a callback land past n and are not told of this change.
  std::size_t n = live_.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto* c = live_[i];
    if (c && c->isActiveAndEnabled()) c->OnFocusChanged(focused);
  }
  if (!focused) prefs_->SaveNow();
}

void Engine::Shutdown() {
  if (shutDown_) return;
  // Set before the callbacks, so a call from OnQuit, or the destructor's call after an explicit
  // Shutdown, does nothing.
  shutDown_ = true;
  std::size_t n = live_.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto* c = live_[i];
    if (c && c->isActiveAndEnabled()) c->OnQuit();
  }
  prefs_->SaveNow();
}

void Engine::QueueDestroy(GameObject* object, float delay) {
  // Only a handle is kept, so an object that is gone by the time its turn comes is skipped.
  destroys_.push_back({Handle<GameObject>(object), {}, delay});
}

void Engine::QueueDestroy(Component* component) {
  destroys_.push_back({{}, Handle<Component>(component), 0});
}

void Engine::StopSequencesOf(const Component* owner) {
  // Only the owner is cleared, because the sequence may be the one running now; StepSequences
  // frees it after its loop.
  for (auto& s : sequences_)
    if (s.owner.get() == owner) s.owner.reset();
}

void Engine::RegisterLive(Component* c) {
  c->liveIndex_ = live_.size();
  c->wakeSerial_ = nextWakeSerial_++;
  live_.push_back(c);
}

void Engine::UnregisterLive(Component* c) {
  Delist(c);
  if (c->liveIndex_ < live_.size() && live_[c->liveIndex_] == c) {
    // The hole keeps every other liveIndex_ valid until CompactLive renumbers them.
    live_[c->liveIndex_] = nullptr;
    ++liveHoles_;
  }
  c->liveIndex_ = static_cast<std::size_t>(-1);
}

void Engine::CompactLive() {
  if (liveHoles_ == 0) return;
  std::erase(live_, nullptr);
  for (std::size_t i = 0; i < live_.size(); ++i) live_[i]->liveIndex_ = i;
  liveHoles_ = 0;
}

void Engine::StepSequences() {
  std::size_t n = sequences_.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto* owner = sequences_[i].owner.get();
    if (!owner) continue;
    // Deactivating the object ends its sequences for good; they do not resume when it is active
    // again.
    if (!owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
      sequences_[i].owner.reset();
      continue;
    }
    auto h = sequences_[i].handle;
    // The step may start sequences (growing the list) or stop this one.
    if (Sequence::Step(h, delta_, unscaledDelta_)) continue;
    auto* live = sequences_[i].owner.get();  // the step may have destroyed it
    sequences_[i].owner.reset();
    if (auto error = h.promise().error; error && live) Contain(live, "step sequence", error);
  }
  // Finished, stopped and orphaned sequences are freed only after the loop, so no index shifts
  // during it. Ones started meanwhile have an owner and take their first step here next frame.
  std::erase_if(sequences_, [](RunningSequence& s) {
    if (s.owner) return false;
    Sequence::DestroyTree(s.handle);
    return true;
  });
}

void Engine::StepDelayedCalls() {
  static const std::string kNoArgument;
  std::size_t n = calls_.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto& call = calls_[i];
    auto* owner = call.owner.get();
    if (!owner) continue;
    call.remaining -= delta_;
    if (call.remaining > kTimeEpsilon) continue;
    // The method found at the Invoke, unless it has been registered again since.
    auto method = call.method.lock();
    if (!method) {
      method = owner->FindMethod(call.name);
      call.method = method;
    }
    // The call is rearmed before it runs, as the method may grow calls_ and leave this reference
    // dangling. A negative rate means once. Adding the rate to the remainder keeps the beat: at
    // rate 0.5 with -0.02 remaining, the next is due in 0.48. A call runs at most once per frame.
    if (call.rate < 0) {
      call.owner.reset();
    } else {
      call.remaining += std::max(call.rate, 0.0f);
    }
    if (!method) {
      Log::Warning("delayed call of unknown method " + call.name + " on " + owner->TypeName());
      continue;
    }
    // The call may invoke others (the list may grow): only the index stays valid.
    Handle<Component> guard(owner);
    try {
      (*method)(kNoArgument);
    } catch (...) {
      if (guard) Contain(owner, "delayed call " + calls_[i].name, std::current_exception());
    }
  }
  std::erase_if(calls_, [](const DelayedCall& c) { return !c.owner; });
}

void Engine::ProcessDestroys() {
  if (destroys_.empty()) return;
  std::vector<PendingDestroy> due;
  std::vector<PendingDestroy> keep;
  for (auto& d : destroys_) {
    // Delays count scaled time, so a positive one stands still while timeScale_ is 0.
    d.remaining -= delta_;
    (d.remaining <= kTimeEpsilon ? due : keep).push_back(std::move(d));
  }
  // Replaced before anything is destroyed, so requests made by destroy callbacks enter the new
  // list and wait for the next frame.
  destroys_ = std::move(keep);
  for (auto& d : due) {
    if (auto* c = d.component.get()) {
      auto* owner = c->gameObject();
      owner->ShowComponent(c, false);
      StopSequencesOf(c);
      if (c->woken_) {
        // Cleared before the callback, so OnDestroyed is not called a second time for this
        // component.
        c->woken_ = false;
        c->OnDestroyed();
      }
      // The callbacks above may already have destroyed the component, so the handle is asked again
      // before the owner is touched.
      if (d.component) {
        auto& list = owner->components_;
        std::erase_if(list, [c](auto& p) { return p.get() == c; });
      }
    } else if (auto* o = d.object.get()) {
      GameObject::DestroyImmediate(o);
    }
  }
}

}  // namespace host
