#pragma once
// An animator controller: layers of states, each state playing one clip, and
// the transitions between them. Read from <assets>/<path>.controller (JSON):
//   {"default": "Idle",
//    "states": [{"name": "Idle"},
//               {"name": "play", "clip": "UIPlay", "speed": 1},
//               {"name": "stop", "clip": "UI/Anim/PopStop"}],
//    "transitions": [{"from": "any", "to": "play", "trigger": "play"},
//                    {"from": "any", "to": "stop", "trigger": "stop", "duration": 0.1},
//                    {"from": "play", "to": "Idle", "exitTime": 1}],
//    "clips": [{"name": "UIPlay", ...}]}
// or with several layers: {"layers": [{"name": "Base Layer", "default": ..,
// "states": [..], "transitions": [..]}], "clips": [..]}; the single-layer
// form is named "Base Layer".
// A state's "clip" names a clip of "clips" or the resource path of an
// .anim file; a missing clip is logged and leaves the state empty (an empty
// state lasts 1 s for its normalized time). A transition leaves "from" (a
// state, or "any": from every state, checked first) when its "trigger" is
// set (the trigger is used up) and, with "exitTime", once the state's
// normalized time has reached it; with neither it leaves at exit time 1.
// "duration" (seconds) blends the two states; "offset" is the normalized
// time at which the new state starts; "canTransitionToSelf" (true) lets an
// "any" transition restart the state it is in.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/anim/animation_clip.h"
#include "host/resources.h"

namespace host::anim {

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // null: an empty state
  float speed = 1;
  int fullPathHash = 0;
  int shortNameHash = 0;
  float length() const { return clip ? clip->length : 0; }
  bool loop() const { return clip && clip->loop; }
};

struct AnimatorTransition {
  int from = -1;  // -1: any state
  int to = 0;
  std::string trigger;  // empty: none
  std::optional<float> exitTime;
  float duration = 0;
  float offset = 0;
  bool canTransitionToSelf = true;
};

struct AnimatorLayer {
  std::string name;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int FindState(std::string_view name) const;  // by name or "Layer.Name"; -1 when none
};

class AnimatorController : public Resource {
 public:
  std::vector<AnimatorLayer> layers;
  // Every clip the states use, each once, in the order first used.
  std::vector<std::shared_ptr<const AnimationClip>> clips;

  // Null (and a log line naming source) when json is no controller.
  static std::shared_ptr<AnimatorController> FromJson(const Json& json, const std::string& source);
};

// A stable 32-bit hash of a state or parameter name (FNV-1a).
int StringToHash(std::string_view text);

}  // namespace host::anim
