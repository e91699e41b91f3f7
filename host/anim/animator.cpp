/*
 * Runs one state machine per controller layer and writes the sampled clip values to the bound
 * objects. Each Advance binds on first use, lets every layer take a transition and move its clock,
 * and only then writes the pose. Play takes the same route without moving the clock. The run of a
 * layer, the bindings of a clip and the set of triggers all belong to the current controller, so
 * replacing it discards them together; the next Advance or Play builds them again.
 */
#include "host/anim/animator.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "host/anim/animation_system.h"
#include "host/anim/register.h"
#include "host/log.h"

namespace host::anim {
namespace {

// Slack for times summed from many float steps, so that an exit time or blend end missed by a
// rounding error does not cost another frame.
constexpr float kEpsilon = 1e-4f;

// An empty state counts 1 s for its normalized time.
float EffectiveLength(const AnimatorState& s) {
  return s.length() > 0 ? s.length() : 1.0f;
}

// Maps the ever-growing time of a state into its clip. At 1.2 s a clip of 0.5 s is read at 0.2 s
// when it loops and at 0.5 s when it does not.
float ClipTime(const AnimationClip* clip, float time) {
  if (!clip || clip->length <= 0) return 0;
  if (clip->loop) return std::fmod(time, clip->length);
  return std::min(time, clip->length);
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view n) const {
  if (n == name) return true;
  return !n.empty() && StringToHash(n) == fullPathHash;
}

// A path is only stored here and loaded by OnWake, which does so only while controller_ is null;
// hence the reset. Inline JSON is parsed at once.
void Animator::ReadController(const Json& controller) {
  if (controller.is_string()) {
    controllerPath_ = controller.get<std::string>();
    controller_.reset();
  } else {
    controller_ = AnimatorController::FromJson(controller, "inline controller");
  }
}

void Animator::SetController(const std::string& path) {
  RegisterAnimComponents();
  auto resource = Resources::Load(path);
  auto controller = std::dynamic_pointer_cast<AnimatorController>(resource);
  if (resource && !controller) Log::Error("not an animator controller: " + path);
  SetController(std::move(controller));
  // The path is kept even if loading failed. OnWake passes controllerPath_ itself as the argument,
  // which works because the other overload leaves that member alone.
  controllerPath_ = path;
}

// Run entries are indexed by the old controller's layers and bindings are keyed by its clip
// pointers, so none of them may outlive it. Properties already animated keep their present values.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  runs_.clear();
  bindings_.clear();
  triggers_.clear();
  bound_ = false;
  hiddenSinceBound_ = false;
}

void Animator::OnWake() {
  RegisterAnimComponents();
  if (!controller_ && !controllerPath_.empty()) SetController(controllerPath_);
  if (auto* system = AnimationSystem::Current()) system->Add(this);
}

void Animator::OnShown() {
  if (hiddenSinceBound_) Restart();
  hiddenSinceBound_ = false;
}

void Animator::OnHidden() {
  if (bound_) hiddenSinceBound_ = true;
}

// Setting a trigger twice before it is used counts once. It waits until a transition takes it, or
// until ResetTrigger, Restart or a new controller removes it.
void Animator::SetTrigger(const std::string& name) {
  triggers_.insert(name);
}

void Animator::ResetTrigger(const std::string& name) {
  triggers_.erase(name);
}

// Does its work once per controller. It must run before the first pose is written, since the
// values it records as originals are the ones Restart brings back.
void Animator::EnsureBound() {
  if (bound_ || !controller_ || !gameObject()) return;
  bound_ = true;
  runs_.assign(controller_->layers.size(), {});
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    const auto& layer = controller_->layers[i];
    Enter(runs_[i], layer, layer.defaultState, 0, 0);
  }
  for (const auto& clip : controller_->clips) {
    auto& list = bindings_[clip.get()];
    for (const auto& track : clip->tracks) {
      Binding b;
      GameObject* target = track.path.empty() ? gameObject() : gameObject()->Find(track.path);
      b.accessor = AnimatedProperties::Find(track.property);
      if (!target)
        Log::Warning("animator on " + name() + ": clip " + clip->name + " names no object " +
                     track.path);
      else if (!b.accessor)
        Log::Warning("animator on " + name() + ": clip " + clip->name + " keys unknown property " +
                     track.property);
      if (target && b.accessor) {
        b.object = target;
        b.original = b.accessor->get(*target);
        b.vector = track.KeysHold<Vec3>() ? 3 : track.KeysHold<Vec2>() ? 2 : 0;
      }
      // A binding is added even when the object or property was not found, because WritePose pairs
      // track k of a clip with binding k.
      list.push_back(std::move(b));
    }
  }
}

void Animator::Restart() {
  // Without this, a property that the default state does not key would keep its last animated
  // value. Clips sharing a property recorded the same original before any write, so their order
  // here does not matter.
  for (auto& [clip, list] : bindings_)
    for (auto& b : list)
      if (auto* o = b.object.get(); o && b.original) b.accessor->set(*o, *b.original);
  triggers_.clear();
  if (!controller_) return;
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    const auto& layer = controller_->layers[i];
    Enter(runs_[i], layer, layer.defaultState, 0, 0);
  }
}

// Starts a state either as a cut or as a blend. With an offset of 0.25 and a clip of 0.5 s it
// begins at 0.125 s. Without a duration or a current state it replaces the current state and drops
// any running blend; otherwise the old state plays on beside it until StepLayer completes the
// change.
void Animator::Enter(LayerRun& run, const AnimatorLayer& layer, int state, float normalizedTime,
                     float duration) {
  float start = normalizedTime * EffectiveLength(layer.states[state]);
  run.ended = false;
  if (duration <= 0 || run.current < 0) {
    run.current = state;
    run.time = start;
    run.next = -1;
    return;
  }
  run.next = state;
  run.nextTime = start;
  run.transitionElapsed = 0;
  run.transitionDuration = duration;
}

// Takes the first transition in list order whose conditions all hold, at most one per call.
// Triggers are shared by the layers, so one used up by a lower layer is gone when a higher layer
// looks in the same step.
bool Animator::TryTransitions(std::size_t index) {
  auto& run = runs_[index];
  const auto& layer = controller_->layers[index];
  // Not wrapped for loops: an exit time of 2 on a looping 0.5 s clip is reached after 1 s.
  float normalized = run.time / EffectiveLength(layer.states[run.current]);
  for (const auto& tr : layer.transitions) {
    if (tr.from >= 0 && tr.from != run.current) continue;
    if (tr.from < 0 && tr.to == run.current && !tr.canTransitionToSelf) continue;
    if (!tr.trigger.empty() && !triggers_.count(tr.trigger)) continue;
    if (tr.exitTime && normalized < *tr.exitTime - kEpsilon) continue;
    // Erased only after the exit time check, so a trigger set early stays pending until that time
    // comes.
    if (!tr.trigger.empty()) triggers_.erase(tr.trigger);
    Enter(run, layer, tr.to, tr.offset, tr.duration);
    return true;
  }
  return false;
}

void Animator::StepLayer(std::size_t index, float dt) {
  auto& run = runs_[index];
  const auto& layer = controller_->layers[index];
  // No transition is looked for during a blend; triggers set meanwhile wait for a step after it.
  // The check precedes the clock, so an exit time reached in this step is acted on in the next.
  if (run.next < 0) TryTransitions(index);
  run.time = std::max(run.time + dt * layer.states[run.current].speed, 0.0f);
  if (run.next >= 0) {
    run.nextTime = std::max(run.nextTime + dt * layer.states[run.next].speed, 0.0f);
    // The absolute value lets a blend finish under negative playback speed, while a speed of 0
    // halts it. State speeds do not affect it.
    run.transitionElapsed += std::fabs(dt);
    if (run.transitionElapsed >= run.transitionDuration - kEpsilon) {
      run.current = run.next;
      // The new state has been playing during the blend, so its clock is carried over rather than
      // restarted.
      run.time = run.nextTime;
      run.next = -1;
    }
  }
}

void Animator::Advance(float dt) {
  if (!controller_) return;
  EnsureBound();
  for (std::size_t i = 0; i < runs_.size(); ++i) StepLayer(i, dt * speed_);
  WritePose();
}

const std::vector<Animator::Binding>* Animator::BindingsOf(const AnimationClip* clip) const {
  auto it = bindings_.find(clip);
  return it == bindings_.end() ? nullptr : &it->second;
}

void Animator::WritePose() {
  if (!controller_ || !bound_) return;
  auto write = [](const Binding& b, const AnimValue& v) {
    if (auto* o = b.object.get()) b.accessor->set(*o, v);
  };
  // Layers are written in order, so where two write the same property the later one wins.
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    auto& run = runs_[i];
    const auto& layer = controller_->layers[i];
    const AnimationClip* cur = layer.states[run.current].clip.get();
    const auto* curBind = BindingsOf(cur);
    float curTime = ClipTime(cur, run.time);
    if (run.next < 0) {
      const bool atEnd = cur && !cur->loop && cur->length > 0 && run.time >= cur->length;
      // The step that reaches the end still writes, as ended is set only below. An empty state has
      // no bindings and leaves properties as they are.
      if (!curBind || (atEnd && run.ended)) continue;
      for (std::size_t k = 0; k < cur->tracks.size(); ++k) {
        const Binding& b = (*curBind)[k];
        const AnimationTrack& track = cur->tracks[k];
        // The accessor is read at each write: one registered over it since
        // takes over.
        if (b.vector == 3 && b.accessor->setVec3) {
          if (auto* o = b.object.get())
            b.accessor->setVec3(o->transform(), track.SampleAs<Vec3>(curTime));
        } else if (b.vector == 2 && b.accessor->setVec2) {
          if (auto* o = b.object.get())
            b.accessor->setVec2(o->transform(), track.SampleAs<Vec2>(curTime));
        } else {
          write(b, track.Sample(curTime));
        }
      }
      run.ended = atEnd;
      continue;
    }
    // In a transition: tracks in both states blend; the others play alone.
    const AnimationClip* next = layer.states[run.next].clip.get();
    const auto* nextBind = BindingsOf(next);
    float nextTime = ClipTime(next, run.nextTime);
    // The division is sound because Enter sets next only for a duration above 0. After 0.1 s of a
    // 0.4 s blend w is 0.25.
    float w = std::clamp(run.transitionElapsed / run.transitionDuration, 0.0f, 1.0f);
    auto findIn = [](const AnimationClip* clip, const AnimationTrack& t) -> const AnimationTrack* {
      if (!clip) return nullptr;
      for (const auto& o : clip->tracks)
        if (o.path == t.path && o.property == t.property) return &o;
      return nullptr;
    };
    if (curBind)
      for (std::size_t k = 0; k < cur->tracks.size(); ++k)
        if (!findIn(next, cur->tracks[k])) write((*curBind)[k], cur->tracks[k].Sample(curTime));
    if (nextBind)
      for (std::size_t k = 0; k < next->tracks.size(); ++k) {
        const auto& track = next->tracks[k];
        AnimValue v = track.Sample(nextTime);
        // Both clocks keep running, so the blend mixes two moving poses. Tracks are matched by
        // path and property because their positions may differ between clips.
        if (const auto* from = findIn(cur, track)) v = Blend(from->Sample(curTime), v, w);
        write((*nextBind)[k], v);
      }
  }
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  if (!controller_) {
    Log::Warning("animator on " + name() + " has no controller to play " + state);
    return;
  }
  // Has to come before runs_ is indexed below, as Play may be called before the first Advance.
  EnsureBound();
  for (std::size_t i = 0; i < controller_->layers.size(); ++i) {
    if (layer >= 0 && static_cast<std::size_t>(layer) != i) continue;
    int s = controller_->layers[i].FindState(state);
    if (s < 0) continue;
    runs_[i].current = -1;  // a jump, not a transition
    Enter(runs_[i], controller_->layers[i], s, std::max(normalizedTime, 0.0f), 0);
    // On an inactive animator the jump is only recorded, and the next Advance writes the pose.
    if (isActiveAndEnabled()) WritePose();
    return;
  }
  Log::Warning("animator on " + name() + " has no state " + state);
}

bool Animator::HasState(const std::string& state, int layer) const {
  if (!controller_) return false;
  for (std::size_t i = 0; i < controller_->layers.size(); ++i)
    if ((layer < 0 || static_cast<std::size_t>(layer) == i) &&
        controller_->layers[i].FindState(state) >= 0)
      return true;
  return false;
}

int Animator::layerCount() const {
  return controller_ ? static_cast<int>(controller_->layers.size()) : 0;
}

AnimatorStateInfo Animator::Info(const AnimatorLayer& layer, int state, float time) const {
  AnimatorStateInfo info;
  const auto& s = layer.states[state];
  info.name = s.name;
  info.fullPathHash = s.fullPathHash;
  info.shortNameHash = s.shortNameHash;
  info.length = EffectiveLength(s);
  // Never divides by 0, thanks to EffectiveLength. A looping 0.5 s clip at 1.25 s gives 2.5.
  info.normalizedTime = time / info.length;
  info.speed = s.speed;
  info.loop = s.loop();
  return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  if (!controller_ || layer < 0 || layer >= layerCount()) return {};
  const auto& l = controller_->layers[layer];
  // Before binding there are no runs, so the default state at time 0 is reported.
  if (!bound_) return Info(l, l.defaultState, 0);
  return Info(l, runs_[layer].current, runs_[layer].time);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
  if (!IsInTransition(layer)) return {};
  return Info(controller_->layers[layer], runs_[layer].next, runs_[layer].nextTime);
}

bool Animator::IsInTransition(int layer) const {
  // The bound and range checks must stay ahead of the indexing, which GetNextStateInfo also relies
  // on.
  return controller_ && bound_ && layer >= 0 && layer < layerCount() && runs_[layer].next >= 0;
}

std::vector<AnimatorClipInfo> Animator::clips() const {
  std::vector<AnimatorClipInfo> out;
  if (controller_)
    for (const auto& c : controller_->clips) out.push_back({c->name, c->length});
  return out;
}

}  // namespace host::anim
