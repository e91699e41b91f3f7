/*
 * Gives components their link to the owning object and their timed work: sequences, named methods
 * and delayed calls. The queues live in the engine, and a component only adds entries to them or
 * clears the owner handle of its own. Without a running engine the timed functions do nothing,
 * while named methods can still be registered and called directly.
 */
#include "host/component.h"

#include "host/engine.h"
#include "host/game_object.h"
#include "host/log.h"
#include "host/sequence.h"

namespace host {

Component::~Component() {
  auto* e = Engine::Instance();
  if (!e) return;
  e->NoteTrackableGone();
  // The largest size_t value marks a component that is not in the engine's live list.
  if (liveIndex_ != static_cast<std::size_t>(-1)) e->UnregisterLive(this);
}

std::shared_ptr<const MethodHandler> Component::FindMethod(std::string_view name) const {
  auto it = methods_.find(std::string(name));
  return it == methods_.end() ? nullptr : it->second;
}

Transform& Component::transform() const {
  return owner_->transform();
}

const std::string& Component::name() const {
  return owner_->name();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an owner only the flag changes, as there is no object to show or hide the component
  // on.
  if (!owner_) return;
  owner_->ShowComponent(this, enabled);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && woken_ && owner_ && owner_->activeInHierarchy();
}

int Component::StartSequence(Sequence sequence) {
  auto* e = Engine::Instance();
  if (!e || !sequence) return 0;
  if (!owner_ || !owner_->activeInHierarchy()) {
    Log::Warning("sequence not started: " + std::string(TypeName()) + " is not active");
    return 0;
  }
  // From here the coroutine handle belongs to this function, which must either destroy it or hand
  // it to the engine's list.
  auto h = sequence.Release();
  // On false nothing is queued: an error held by the promise is reported, the coroutine is
  // destroyed and the caller gets 0, the same as for a sequence that could not start.
  if (!Sequence::Start(h)) {
    // Its first step runs inside the caller's code, not at the frame boundary.
    if (auto error = h.promise().error) Engine::Contain(this, "step sequence", error, false);
    Sequence::DestroyTree(h);
    return 0;
  }
  int id = e->nextSequenceId_++;
  e->sequences_.push_back({id, Handle<Component>(this), h});
  return id;
}

// Clears the owner and leaves the entry in place, so the list keeps its size and a loop running
// over it stays valid. An id belonging to another component is ignored.
void Component::StopSequence(int id) {
  if (auto* e = Engine::Instance())
    for (auto& s : e->sequences_)
      if (s.id == id && s.owner == this) s.owner.reset();
}

void Component::StopAllSequences() {
  if (auto* e = Engine::Instance()) e->StopSequencesOf(this);
}

void Component::RegisterMethod(std::string name, MethodHandler handler) {
  // Registering a name again swaps in a new shared handler; a call in progress keeps the old one
  // alive.
  methods_[std::move(name)] = std::make_shared<const MethodHandler>(std::move(handler));
}

bool Component::HasMethod(std::string_view name) const {
  return methods_.find(std::string(name)) != methods_.end();
}

bool Component::CallMethod(std::string_view name, const std::string& argument) {
  auto handler = FindMethod(name);  // kept: the handler may replace itself
  if (!handler) return false;
  (*handler)(argument);
  return true;
}

void Component::Invoke(std::string name, float delay) {
  // A single call shares the queue with repeating ones and is marked by a rate of -1.
  InvokeRepeating(std::move(name), delay, -1);
}

void Component::InvokeRepeating(std::string name, float delay, float rate) {
  auto* e = Engine::Instance();
  if (!e) return;
  // An unknown name only warns; the call is still queued, with a null method.
  if (!HasMethod(name)) Log::Warning("invoke of unknown method " + name + " on " + TypeName());
  // Looked up before the next line moves name away.
  auto method = FindMethod(name);
  e->calls_.push_back({Handle<Component>(this), std::move(name), delay, rate, method});
}

void Component::CancelInvoke(std::string_view name) {
  if (auto* e = Engine::Instance())
    for (auto& c : e->calls_)
      if (c.owner == this && c.name == name) c.owner.reset();
}

void Component::CancelInvoke() {
  if (auto* e = Engine::Instance())
    for (auto& c : e->calls_)
      if (c.owner == this) c.owner.reset();
}

bool Component::IsInvoking(std::string_view name) const {
  if (auto* e = Engine::Instance())
    for (auto& c : e->calls_)
      if (c.owner == this && c.name == name) return true;
  return false;
}

}  // namespace host
