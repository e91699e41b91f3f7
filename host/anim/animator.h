#pragma once
// The animator: plays an animator controller's states on its object and the
// objects below it, driven by named triggers. It advances once a frame in
// the engine's Animators slot (scaled time unless unscaledTime), while it is
// enabled on an active object; the pose is written after the step. A clip
// that does not loop writes its last pose once when it reaches its end and
// then holds it without writing again, until a state plays (other code may
// change those properties meanwhile).
//
// The first step binds every track of the controller's clips to its object
// and remembers each property's value. When the object is shown again after
// being hidden the animator starts over: those values come back, every
// layer returns to its default state and set triggers are cleared (so a
// popup's "stop" clip may hide its object and the next "play" starts clean).
//
// Template properties ({"type": "Animator", ...}):
//   "controller"     resource path of a .controller file, or the controller's JSON inline
//   "speed"          float, 1
//   "unscaledTime"   bool, false
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/anim/animator_controller.h"
#include "host/component.h"
#include "host/game_object.h"

namespace host::anim {

struct AnimatorStateInfo {
  std::string name;
  int fullPathHash = 0;
  int shortNameHash = 0;
  // Seconds played over the state's length: above 1 once a clip has played
  // through (loops count up), 1 s long for an empty state.
  float normalizedTime = 0;
  float length = 0;
  float speed = 1;
  bool loop = false;
  bool IsName(std::string_view n) const;  // the state's name or "Layer.Name"
};

struct AnimatorClipInfo {
  std::string name;
  float length;
};

class Animator : public Component {
 public:
  HOST_COMPONENT(Animator)
  HOST_PROPERTIES(Animator, Field("speed", &Animator::speed_),
                  Field("unscaledTime", &Animator::unscaledTime_),
                  Read("controller", &Animator::ReadController), Kept(&Animator::controller_),
                  Kept(&Animator::controllerPath_))

  // The controller at a resource path (logged and left empty when missing),
  // or one made in code.
  void SetController(const std::string& path);
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  const std::string& controllerPath() const { return controllerPath_; }

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }

  // Jumps to a state (its name or "Layer.Name") at a normalized time and
  // writes that pose at once. layer -1: the first layer that has the state.
  void Play(const std::string& state, int layer = -1, float normalizedTime = 0);
  bool HasState(const std::string& state, int layer = -1) const;

  int layerCount() const;
  AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
  // The state being blended in; an empty info when not in a transition.
  AnimatorStateInfo GetNextStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  // The clips of the controller, each once, with their lengths in seconds.
  std::vector<AnimatorClipInfo> clips() const;

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  bool unscaledTime() const { return unscaledTime_; }
  void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

  // One step of dt seconds (the engine calls it every frame).
  void Advance(float dt);

  void OnWake() override;
  void OnShown() override;
  void OnHidden() override;

 private:
  // "controller": a resource path (loaded on wake) or an inline controller.
  void ReadController(const Json& controller);
  struct LayerRun {
    int current = -1;
    float time = 0;  // seconds in the current state
    int next = -1;
    float nextTime = 0;
    float transitionElapsed = 0;
    float transitionDuration = 0;
    // The current state's clip, not looping, has played to its end and its
    // last pose is written: it holds without writing again.
    bool ended = false;
  };
  struct Binding {
    Handle<GameObject> object;
    const PropertyAccessor* accessor = nullptr;
    std::optional<AnimValue> original;
    // The track keys only vectors of 2 or 3 numbers (else 0): a transform
    // property is then set directly from the sampled vector.
    std::uint8_t vector = 0;
  };

  void EnsureBound();
  void Restart();
  void StepLayer(std::size_t index, float dt);
  bool TryTransitions(std::size_t index);
  void Enter(LayerRun& run, const AnimatorLayer& layer, int state, float normalizedTime,
             float duration);
  void WritePose();
  AnimatorStateInfo Info(const AnimatorLayer& layer, int state, float time) const;
  const std::vector<Binding>* BindingsOf(const AnimationClip* clip) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::string controllerPath_;
  float speed_ = 1;
  bool unscaledTime_ = false;

  std::vector<LayerRun> runs_;
  std::set<std::string> triggers_;
  std::map<const AnimationClip*, std::vector<Binding>> bindings_;
  bool bound_ = false;
  bool hiddenSinceBound_ = false;
};

}  // namespace host::anim
